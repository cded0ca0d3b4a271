// The taxpayer's PIT/B rows of the current return built from the owner's
// advance rows of the working year: the firm's own activity and every
// partnership the owner holds a share in, grouped by distinct share, the
// firm's costs corrected by the stock-taking differences, from 2022 the
// PIT-0 exempt revenue within the year's limit and the suspended periods;
// as many rows as the entries need (two own activities and three
// partnerships a row up to 2018, one own activity part and two
// partnerships a row from 2019), the totals on the first row.
//
// Preconditions: the annual returns table on the return, the attachment
// table, the partners table on the owner, the advance table of the kind
// and (from 2022, kinds 14 and 15) the stock-taking table open.  The rows
// are appended without detail rows.
#pragma once

#include "modules/tax/attachments/rows/pit28_costs.h"
#include "modules/tax/attachments/rows/pitb_from_books.h"


// ComputeAttachmentTotals (pitb_from_books.h) for the working years before 2018 (kinds 14 and 15 by the
// linear flag); true when rows were appended.
bool BuildAttachmentRows(bool linear);

// One block of the current row from a slot's entry: own activity block 1
// (I01, D03, I02, O01-O03) or 2 (I03, D04, I04, O04-O06), up to 2018; a
// partnership block 1, 2 or 3 with its identification, the partnership's
// and the partner's revenue, costs and income and (blocks 1 and 2) the
// exempt revenue.
void FillPitBOwnActivity(int block, int slot, double revenue, double costs);
void FillPitBPartnership(int block, int slot, double share, double revenue, double costs, double exempt);
