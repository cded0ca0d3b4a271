// Adding and removing keys: insertion with block splits up to a new root,
// removal with separator updates, freed blocks and a shrinking root.
#include <cstring>

#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/mdx.h"

namespace {

char* Entry(char* data, int group, int i) { return data + kMdxBlockHeader + i * group; }

void Put32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>(v >> (8 * i));
}

// Writes the has-keys byte of a filtered tag at once (other stations read
// it to know whether the tag is empty).
int WriteHasKeys(DbfTag* tag) {
  char byte = static_cast<char>(tag->hasKeys);
  if (file4write(&tag->index->file, tag->headerPosition + kMdxHasKeysOffset, &byte, 1) != 0) return -1;
  tag->hasKeysWritten = tag->hasKeys;
  return 0;
}

// A new, empty block record for a new block number (not on the path).
IndexBlock* NewBlock(DbfTag* tag) {
  int32_t no = i4extend(tag->index);
  if (no < 0) return nullptr;
  IndexBlock* b = TagTakeBlock(tag, no);
  if (!b) return nullptr;
  std::memset(b->data, 0, static_cast<std::size_t>(tag->index->blockSize));
  b->changed = 1;
  return b;
}

// Splits the full block `old` while inserting (key, pointer) at its current
// entry.  The new block takes the first half of the entries (the new one
// included when it falls there) and the old block keeps the rest; the new
// block's greatest key goes to sep.  In a branch the new block's last key
// leaves it and its pointer becomes the new block's rightmost pointer.
void Split(DbfTag* tag, IndexBlock* old, IndexBlock* nb, const char* key, int32_t pointer, char* sep) {
  const TagHeaderImage& h = tag->header;
  int g = h.groupLength;
  int n = b4num_keys(old);
  int p = old->keyOn;
  bool leaf = b4leaf(old);
  char* work = tag->index->scratch;
  std::memcpy(work, old->data, static_cast<std::size_t>(kMdxBlockHeader + n * g + 4));
  std::memmove(Entry(work, g, p + 1), Entry(work, g, p), static_cast<std::size_t>((n - p) * g + 4));
  char* e = Entry(work, g, p);
  Put32(e, static_cast<uint32_t>(pointer));
  std::memcpy(e + 4, key, h.keyLength);
  std::memset(e + 4 + h.keyLength, 0, static_cast<std::size_t>(g - 4 - h.keyLength));

  int half = (n + 1) / 2;
  int m = half + (p < half ? 1 : 0);
  std::memcpy(sep, Entry(work, g, m - 1) + 4, h.keyLength);

  std::memset(nb->data, 0, static_cast<std::size_t>(tag->index->blockSize));
  std::memcpy(Entry(nb->data, g, 0), Entry(work, g, 0), static_cast<std::size_t>(m * g));
  if (leaf) {
    b4set_num_keys(nb, m);
  } else {
    std::memset(Entry(nb->data, g, m - 1) + 4, 0, static_cast<std::size_t>(g - 4));
    b4set_num_keys(nb, m - 1);
  }
  nb->changed = 1;

  int rest = n + 1 - m;
  std::memset(old->data, 0, static_cast<std::size_t>(tag->index->blockSize));
  std::memcpy(Entry(old->data, g, 0), Entry(work, g, m), static_cast<std::size_t>(rest * g + 4));
  b4set_num_keys(old, rest);
  old->keyOn = 0;
  old->changed = 1;
}

// Inserts at the leaf's current entry, splitting up the path as needed.
// 0, 1 when a split moved the cursor off the new entry, or -1.
int Insert(DbfTag* tag, const char* key, int32_t recNo) {
  char keyBuf[2][kMdxMaxKeyLength];
  std::memcpy(keyBuf[0], key, tag->header.keyLength);
  const char* k = keyBuf[0];
  int32_t pointer = recNo;
  int which = 1;
  bool split = false;
  IndexBlock* b = t4block(tag);
  for (;;) {
    if (b4num_keys(b) < tag->header.keysPerBlock) {
      b4insert(b, k, pointer);
      return split ? 1 : 0;
    }
    split = true;
    IndexBlock* nb = NewBlock(tag);
    if (!nb) return -1;
    char* sep = keyBuf[which];
    which ^= 1;
    Split(tag, b, nb, k, pointer, sep);
    int32_t newNo = nb->blockNo;
    l4add(&tag->released, nb);
    if (IndexBlockWrite(nb) < 0 || IndexBlockWrite(b) < 0) return -1;
    // The parent does not lead to the new half yet: the change mark keeps
    // a station that dies here from leaving keys nobody finds.
    if (auto crash = tag->settings->crashPoint) crash(kCrashSplit);
    if (tag->path.count == 1) {
      // The root split: a new root above the two halves.
      IndexBlock* root = NewBlock(tag);
      if (!root) return -1;
      std::memcpy(b4key(root, 0), sep, tag->header.keyLength);
      b4set_pointer(root, 0, newNo);
      b4set_pointer(root, 1, b->blockNo);
      b4set_num_keys(root, 1);
      l4remove(&tag->path, b);
      l4add(&tag->released, b);
      l4add(&tag->path, root);
      tag->header.root = root->blockNo;
      tag->rootChanged = 1;
      return IndexBlockWrite(root) < 0 ? -1 : 1;
    }
    t4up(tag);
    b = t4block(tag);
    k = sep;
    pointer = newNo;
  }
}

// Frees the current block (it leaves the path; its parent becomes current).
int FreeCurrent(DbfTag* tag) {
  IndexBlock* b = t4block(tag);
  l4remove(&tag->path, b);
  int32_t no = b->blockNo;
  b->changed = 0;
  b->blockNo = -1;
  l4add(&tag->released, b);
  return i4shrink(tag->index, no);
}

// The key becomes the separator of the current block's subtree: in the
// first ancestor whose path entry is not its rightmost pointer.
void ReplaceSeparator(DbfTag* tag, const char* key) {
  for (void* p = l4prev(&tag->path, t4block(tag)); p; p = l4prev(&tag->path, p)) {
    auto* a = static_cast<IndexBlock*>(p);
    if (a->keyOn < b4num_keys(a)) {
      std::memcpy(b4key(a, a->keyOn), key, tag->header.keyLength);
      a->changed = 1;
      return;
    }
  }
}

int WriteRoot(DbfTag* tag) {
  char bytes[4];
  Put32(bytes, static_cast<uint32_t>(tag->header.root));
  if (file4write(&tag->index->file, tag->headerPosition, bytes, 4) != 0) return -1;
  tag->rootChanged = 0;
  return 0;
}

// Removes the entry at the cursor (a leaf entry): 0 when the cursor then
// stands on the entry that followed it, 1 when it has to be placed again,
// or -1.
int RemoveAtCursor(DbfTag* tag) {
  char newMax[kMdxMaxKeyLength];
  uint32_t keyLen = tag->header.keyLength;
  for (;;) {
    IndexBlock* b = t4block(tag);
    int n = b4num_keys(b);
    int p = b->keyOn;
    bool root = tag->path.count == 1;
    if (b4leaf(b)) {
      if (n == 1) {
        if (root) {
          b4remove(b);
          if (tag->filter && tag->hasKeys) {
            tag->hasKeys = 0;
            if (WriteHasKeys(tag) < 0) return -1;
          }
          return 0;
        }
        if (FreeCurrent(tag) < 0) return -1;
        continue;
      }
      b4remove(b);
      if (p < n - 1) return 0;
      if (!root) {
        std::memcpy(newMax, b4key(b, n - 2), keyLen);
        ReplaceSeparator(tag, newMax);
      }
      return 1;
    }
    // A branch loses the entry of a freed child.
    if (p == n) {
      // The rightmost child went: the last key's child takes its place.
      std::memcpy(newMax, b4key(b, n - 1), keyLen);
      std::memset(b4key(b, n - 1), 0, static_cast<std::size_t>(tag->header.groupLength - 4));
      b4set_pointer(b, n, 0);
      b4set_num_keys(b, n - 1);
      b->changed = 1;
      if (!root) ReplaceSeparator(tag, newMax);
    } else {
      b4remove(b);
    }
    if (b4num_keys(b) > 0) return 1;
    // Only the rightmost pointer is left: the child takes the block's place.
    int32_t child = b4pointer(b, 0);
    if (FreeCurrent(tag) < 0) return -1;
    if (root) {
      tag->header.root = child;
      return WriteRoot(tag) < 0 ? -1 : 1;
    }
    IndexBlock* parent = t4block(tag);
    b4set_pointer(parent, parent->keyOn, child);
    parent->changed = 1;
    return 1;
  }
}

// Notes the pair at the cursor as the one removed next, with the entry
// that follows it (the cursor comes back onto the pair).  0, 1 when the
// pair is not found again, or -1.
int NoteFollower(DbfTag* tag, const char* key, int32_t recNo) {
  uint32_t keyLen = tag->header.keyLength;
  tag->removedRecNo = 0;
  IndexBlock* b = t4block(tag);
  int32_t follower = 0;
  if (b->keyOn + 1 < b4num_keys(b)) {
    std::memcpy(tag->followerKey, b4key(b, b->keyOn + 1), keyLen);
    follower = b4pointer(b, b->keyOn + 1);
  } else if (t4skip(tag, 1) == 1) {
    std::memcpy(tag->followerKey, t4key(tag), keyLen);
    follower = t4recno(tag);
    int rc = t4go(tag, key, recNo);
    if (rc != 0) return rc < 0 ? -1 : 1;
  } else if (tag->settings->errorCode < 0) {
    return -1;
  }
  std::memcpy(tag->removedKey, key, keyLen);
  tag->followerRecNo = follower;
  tag->removedRecNo = recNo;
  return 0;
}

}  // namespace

int t4add(DbfTag* tag, const void* key, int32_t recNo) {
  if (!tag || !key) EngineFatal(kErrParameter, kMsgT4Add);
  EngineSettings* s = tag->settings;
  if (s->errorCode < 0) return -1;
  IndexFile* index = tag->index;
  // The key may lie in a block that the insertion changes.
  char copy[kMdxMaxKeyLength];
  std::memcpy(copy, key, tag->header.keyLength);
  // Equal keys stand newest first (by falling record number: a new record
  // goes in front of its equals, as ever), so that each entry is found by
  // its key and record number alone; a unique tag holds no equal keys and
  // looks for the key itself.
  int rc = tag->header.uniqueWord ? t4seek(tag, copy, tag->header.keyLength) : t4seek_pair(tag, copy, recNo);
  if (rc < 0) return -1;
  if (rc == 0 && tag->header.uniqueWord) {
    switch (tag->duplicateAction) {
      case kErrUnique: return EngineError(s, kErrUnique, index->file.name);
      case kDbfUniqueRefused: return kDbfUniqueRefused;
      default: return kDbfUniqueSkipped;
    }
  }
  if (IndexMarkChanging(index) < 0) return -1;
  // A key of the table's records changed under the lock (see i4update).
  if (index->locked) index->changedUnderLock = 1;
  if (tag->filter && !tag->hasKeys) {
    tag->hasKeys = 1;
    if (WriteHasKeys(tag) < 0) return -1;
  }
  index->headerChanged = 1;
  tag->changed = 1;
  rc = Insert(tag, copy, recNo);
  if (rc < 0) return -1;
  // After a split the cursor goes back onto the new entry.
  if (rc == 1 && t4go(tag, copy, recNo) < 0) return -1;
  return 0;
}

int t4remove(DbfTag* tag, const void* key, int32_t recNo) {
  if (!tag || !key) EngineFatal(kErrParameter, kMsgT4Remove);
  EngineSettings* s = tag->settings;
  if (s->errorCode < 0) return -1;
  char copy[kMdxMaxKeyLength];
  std::memcpy(copy, key, tag->header.keyLength);
  int rc = t4go(tag, copy, recNo);
  if (rc < 0) return -1;
  if (rc != 0) return kDbfMissing;
  // The entry that follows, where a move from the removed record goes on.
  rc = NoteFollower(tag, copy, recNo);
  if (rc != 0) return rc < 0 ? -1 : kDbfMissing;
  if (IndexMarkChanging(tag->index) < 0) return -1;
  if (tag->index->locked) tag->index->changedUnderLock = 1;
  tag->index->headerChanged = 1;
  tag->changed = 1;
  rc = RemoveAtCursor(tag);
  if (rc < 0) return -1;
  // The cursor ends on the entry that followed the one removed.
  if (rc == 1 && t4go_removed(tag, copy, recNo, 1) < 0) return -1;
  return 0;
}

namespace {

// The current record's key in the engine's key buffer; its length, or -1.
int CurrentKey(DbfTag* tag, char** key) {
  int len = expr4key(tag->expr, key);
  if (len < 0) return -1;
  if (len != tag->header.keyLength || len > kMdxMaxKeyLength) EngineFatal(kErrResult, kMsgT4AddCalc);
  return len;
}

}  // namespace

int t4add_calc(DbfTag* tag, int32_t recNo) {
  if (!tag) EngineFatal(kErrParameter, kMsgT4AddCalc);
  if (tag->settings->errorCode < 0) return -1;
  if (tag->filter) {
    int take = expr4true(tag->filter);
    if (take < 0) return -1;
    if (!take) return 0;
  }
  char* key;
  if (CurrentKey(tag, &key) < 0) return -1;
  char copy[kMdxMaxKeyLength];
  std::memcpy(copy, key, tag->header.keyLength);
  return t4add(tag, copy, recNo);
}

int t4add_refused(DbfTag* tag) {
  if (!tag) EngineFatal(kErrParameter, kMsgT4AddCalc);
  EngineSettings* s = tag->settings;
  if (s->errorCode < 0) return -1;
  if (!tag->header.uniqueWord || (tag->duplicateAction != kErrUnique && tag->duplicateAction != kDbfUniqueRefused))
    return 0;
  if (tag->filter) {
    int take = expr4true(tag->filter);
    if (take <= 0) return take;
  }
  char* key;
  if (CurrentKey(tag, &key) < 0) return -1;
  char copy[kMdxMaxKeyLength];
  std::memcpy(copy, key, tag->header.keyLength);
  int rc = t4seek(tag, copy, tag->header.keyLength);
  if (rc != 0) return rc < 0 ? -1 : 0;
  if (tag->duplicateAction == kDbfUniqueRefused) return kDbfUniqueRefused;
  return EngineError(s, kErrUnique, tag->index->file.name);
}

int t4remove_calc(DbfTag* tag, int32_t recNo) {
  if (!tag) EngineFatal(kErrParameter, kMsgT4Remove);
  if (tag->settings->errorCode < 0) return -1;
  char* key;
  if (CurrentKey(tag, &key) < 0) return -1;
  char copy[kMdxMaxKeyLength];
  std::memcpy(copy, key, tag->header.keyLength);
  return t4remove(tag, copy, recNo);
}
