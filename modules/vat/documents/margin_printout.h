// The margin invoice (kind FM): six columns of gross values and the notes
// of the margin procedure.  Polish only.
#pragma once

// 1 printed, 0 the job did not start, -1 the document has no positions.
int PrintMarginInvoice(int registerKind);
