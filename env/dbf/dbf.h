// The DBF engine as other folders call it: tables, fields, the file layer
// with its block cache, engine lists and errors.
#pragma once
#include "env/dbf/dbf_cache.h"
#include "env/dbf/dbf_create.h"
#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_file.h"
#include "env/dbf/dbf_list.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/engine_settings.h"
#include "env/dbf/mdx/dbf_reindex.h"
