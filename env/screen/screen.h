// The text-screen user interface: what other folders may call.
#pragma once

#include "env/screen/console.h"
#include "env/screen/keyboard.h"
#include "env/screen/windows.h"
#include "env/screen/entry.h"
#include "env/screen/menus.h"
#include "env/screen/msgbox.h"
#include "env/screen/envwin.h"
#include "env/screen/calc.h"
