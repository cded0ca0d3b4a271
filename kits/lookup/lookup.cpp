// Stand-in registry-lookup kit: the entries the lookup binding calls,
// answering from a fixture file.  The entries are added with the binding.
extern "C" __attribute__((visibility("default"))) int QD_KitVersion() { return 1; }
