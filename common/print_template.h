// The text template of a fixed-layout printout page: a text resource of the
// active module (lines of the page, ended by newlines) laid into the page's
// template layer, line by line, cut at the page's width and height.
#pragma once

struct PrintContext;

void LayPrintTemplate(PrintContext* ctx, int resource);
