// Fixed-layout printouts of text pages.
#pragma once

struct PrintContext;

// The text template of a page: a text resource of the active module (lines
// of the page, ended by newlines) laid into the page's template layer, line
// by line, cut at the page's width and height.
void LayPrintTemplate(PrintContext* ctx, int resource);

// A printout of `pages` pages of width x height cells in the print job
// `report` of the table: `fill` defines and lays the pages and gives how
// many it ended; when it ended all of them and no put failed they open in
// the page editor titled `title`, where F2 prints them.  0.
int PrintFixedPages(void* table, const char* report, const char* title, int width, int height, int pages,
                    int (*fill)(PrintContext*));
