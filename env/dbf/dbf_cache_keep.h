// Blocks the block cache keeps before others of their list: the branch
// blocks of the tags, which every seek and key write passes again, while a
// leaf or a data block read at random is rarely wanted twice.
#pragma once
#include <cstdint>

struct File;

// The cached blocks of the index file over the range hold a branch block:
// the index list gives up its other blocks first, as long as those are at
// least a quarter of the list.  Blocks not cached are passed over.
void CacheKeepBlocks(File* file, int64_t position, int64_t length);
