// The VAT-OSS register of the working year (Q5VOSS??.DBF, OssBinding): its
// browse "Ewidencja VAT-OSS", the preparation of a month from the sales
// register, the additional information entered by hand and the print.
// Reached from the sales positions list (" VAT OSS "), whose sales tables
// are open.
#pragma once

// " VAT OSS " of the sales positions list: opens the taxpayer table and the
// register, runs the browse and closes both.  0.
int VatOssMenuItem();
// The browse over the open register.  0.
int VatOssBrowse();
// " Dopisz ": asks the month and prepares it under the locks of the sales
// tables and the register.  0, or -1 when nothing was prepared.
int AddOssMonth(int parameter);
// The month: 1 to 12, or -1 when the user gave up.  A month that has rows
// is taken only when the user agrees to replace them.
int AskOssMonth();
// " Modyfikuj " (and F2 read-only): the additional information of the
// current row.  0.
int EditOssAdditionalInfo(int readOnly);
