// The flat functions of the library, in front of CKavroDbFormat and ScanDbLvtxtStore.
#pragma once

#include <filesystem>

#include "formatdb/format_db.h"
#include "formatdb/lvtxt_store.h"

enum class ScanDbInit { Acquire = 1, Release = 2 };
enum class ScanDbFile { Create = 1, Open = 2, Close = 4, Remove = 8, CloseAndRemove = 12, Reorganise = 16 };
enum class ScanDbTract { Begin = 1, End = 2 };
enum class ScanDbOp { Read = 1, Rewrite = 2, Add = 4, Delete = 8 };
enum class ScanDbMode { First = 1, Key = 2, Next = 4, Current = 8 };

// Create and Open hand out a database that must be closed, also when they fail, unless the user declined to have a
// missing one made.
bool ScanDbFormFile(CKavroDbFormat*& database, const std::filesystem::path& folder, ScanDbFile action);
bool ScanDbFormRec(CKavroDbFormat* database, ScanDbOp operation, ScanDbMode mode, ScanFormRecord& record);

// Shares one store among all who acquire the same id, until the last of them releases it.
bool ScanDbLvtxtInit(ScanDbLvtxtStore*& store, int id, ScanDbInit mode);
bool ScanDbLvtxtFile(ScanDbLvtxtAccess*& access, ScanDbLvtxtStore* store, ScanDbFile action);
bool ScanDbLvtxtTract(ScanDbLvtxtAccess* access, ScanDbTract operation, LvtxtMode mode);
bool ScanDbLvtxtRec(ScanDbLvtxtAccess* access, ScanDbOp operation, ScanDbMode mode, ScanLineRecord& record);
