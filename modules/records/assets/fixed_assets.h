// The register of fixed assets and intangible assets of the working year
// (" Amort "): the list over Q5AMOR in acquisition-date order with its
// detail panel and entry form, the active mark (F7), the filters, the
// month's depreciation posting and the tabulogram.
#pragma once

// The screen, with Q5AMOR of the working year open.  0; -1 when a posting
// failed (the screen closed).
int FixedAssetsBrowse();
// LPO = 1, 2, 3 ... over the list's records that the screen's filters keep,
// in acquisition-date order, each record written.  0, -1 at the first
// failed write.  Outside the screen every record counts.
int RenumberAssets();
