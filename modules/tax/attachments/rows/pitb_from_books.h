// The taxpayer's PIT/B rows of the current return built from the working
// year's advance records (the own activity and every partnership share of
// the owner), appended without detail rows.
#pragma once

// `relief` set: the PIT-0 relief follows the return's relief marks of the
// taxpayer, else the owner record's.  `declarationKind`: 13 PIT-28 (the
// lump-sum settlement), 14 PIT-36 (the PIT-5 advances), 15 PIT-36L (the
// PIT-5L advances).  True when at least one row was appended.
bool ComputeAttachmentTotals(bool relief, int declarationKind);
