// The preview of the rows of a JPK_VAT or JPK_FA file of the JPK register.
#pragma once

int PreviewJpkFile(int);
