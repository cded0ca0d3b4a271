// The partner share computations of the PIT-28/B and PIT/B attachment rows:
// the partner's amounts follow from the partnership's amounts and the
// share percentages (M01, M02, M03), each the share of the amount rounded
// to 2 decimals; incomes and losses are the positive and negative parts of
// a difference.  They work on the record buffers of the current attachment
// row and its detail row (ReturnAttachmentsBinding,
// ReturnAttachmentDetailsBinding); nothing is written to the tables.
#pragma once

// PIT-28/B of the working years 2018 to 2021: the two partnerships' totals
// of activity (O01, O27), the partner's share of every rate of activity and
// of art. 17 revenue, and both partners' sums by rate.
void ComputePit28BShares();

// PIT-28/B from 2022: each partnership's total of its nine activity rates,
// the partner's share of each, the PIT-0 exempt revenue (Y.O96, Y.O98:
// the smallest of the share of revenue, the revenue exempt by the books and
// the limit left) spread over the rates by their proportions, and the
// rental revenue split at the tax option's threshold (counting the rental
// revenue of the earlier rows, Y.O100) between 8.5 % and 12.5 %.  The art.
// 17 columns are not touched.
void SplitPit28BExemptRevenue();

// PIT-28/B before 2018: the six rates of both partnerships.
void ComputeAttachmentSharesOld();

// PIT/B before 2019: two own activities and three partnerships, the
// income and loss totals of the row.
void ComputeAttachmentFieldsOld();
inline void ComputePitBFields() { ComputeAttachmentFieldsOld(); }

// PIT/B from 2019 in the form of the working year `year`: parts B, C.1 and
// C.2 of the row and, on the row with ordinal 1 (LPO), the totals of parts
// D, which add the partner revenue and costs of the person's other PIT/B
// rows.  From 2022 part B and the totals are the first row's only, and the
// partnership's revenue is its total revenue less the exempt revenue.
void ComputePitBShares(int year, double otherPartnerRevenue, double otherPartnerCosts);

// The totals of parts D on the first PIT/B row from the revenue and costs
// of all the person's rows: income and loss, the intellectual-property
// income (O21) set against the loss, D.3 a copy.
void SetPitBTotals(double revenue, double costs);

// The fields of a PIT/B row that carry the business revenue, costs, income
// and loss a return takes from it, in the working year `year`: from 2019
// the totals after adding of part D.3 (O29-O32), which only the person's
// first row (ordinal 1) holds, for all the person's rows; before 2019 the
// totals of part D (O25-O28), which every row holds for itself and the
// return adds up.  The attachment editor, the rows made from the books and
// every return that reads a PIT/B row go through this one place.
struct PitBTotalFields {
  const char* revenue;
  const char* costs;
  const char* income;
  const char* loss;
  bool firstRowOnly;
};
const PitBTotalFields& PitBTotalsOfYear(int year);

// The parts of a PIT/B row from 2022: part B (O01 = O36 - O37, the income
// and loss of O01 - O02), and parts C.1 and C.2.
void ComputePitBOwnPart();
void ComputePitBPartnerParts();
