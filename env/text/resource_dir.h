// A deliverable's compiled-in resources (message tables, text pages, print
// templates, slot tables, fonts), numbered as the code asks for them.  A
// pointer to a deliverable's directory is what the code calls its resource
// instance.
#pragma once

struct ResourceEntry {
  int id;
  const unsigned char* data;
  unsigned size;
};

struct ResourceDirectory {
  const char* name;
  const ResourceEntry* entries;
  int count;
};

// Finds resource `id` in a directory; nullptr when it has none.
inline const ResourceEntry* FindResource(const ResourceDirectory* dir, int id) {
  if (!dir) return nullptr;
  for (int i = 0; i < dir->count; ++i)
    if (dir->entries[i].id == id) return &dir->entries[i];
  return nullptr;
}
