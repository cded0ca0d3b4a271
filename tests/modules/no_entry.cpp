// A library without a module entry.
extern "C" __attribute__((visibility("default"))) int NotAnEntry() { return 7; }
