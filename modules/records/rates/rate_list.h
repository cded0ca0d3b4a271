// The key routine the records module's maintenance lists share.
#pragma once

#include "common/lists/list_screen.h"

struct DbfField;

// The key routine of a list whose add, change and delete keys take the
// rights of its menu items (Ins or Alt+D, Alt+M, Del or Alt+U with the
// question), Alt+K the record-history window of the stamp (null: "Brak
// informacji.").  What hot_keys answers.
int ListKeys(int key, int addRight, int modifyRight, int deleteRight, DbfField* stamp);
