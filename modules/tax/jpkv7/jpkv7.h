// JPK_V7M and JPK_V7K: what the rest of the tax module calls.
//
// The register part of a JPK_V7 return lives in the JPK_V7 rows table, one
// complete set of rows per month and correction (jpkv7_prepare.h); the file
// (jpkv7_export.h) writes the header, the taxpayer, the declaration part of
// the returns list's current record and the rows; the register browse
// (jpkv7_browse.h) shows, edits the marks of, prints and sums the rows; a
// new declaration record takes over what the previous return carries
// (jpkv7_new.h).
#pragma once

#include "modules/tax/jpkv7/jpkv7_browse.h"
#include "modules/tax/jpkv7/jpkv7_export.h"
#include "modules/tax/jpkv7/jpkv7_new.h"
#include "modules/tax/jpkv7/jpkv7_prepare.h"
#include "modules/tax/jpkv7/jpkv7_row.h"
