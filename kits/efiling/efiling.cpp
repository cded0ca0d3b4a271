// Stand-in e-filing kit: the entries the e-filing register calls, answering
// from files so that tests can script them.  The entries are added with the
// register that calls them.
extern "C" __attribute__((visibility("default"))) int QD_KitVersion() { return 1; }
