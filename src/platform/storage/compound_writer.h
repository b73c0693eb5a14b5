// Compound files are made by a library of their own, which is loaded with the first file that is written: reading one
// needs no library, and most runs only read.
#pragma once

#include <string>

#include "platform/storage/compound_storage.h"

inline constexpr char kCompoundWriterLibrary[] = "libVunCompoundWrite.so";
inline constexpr char kSerializeCompound[] = "VunCompoundSerialize";

// The whole file in `bytes`. False where the library could not make it.
using SerializeCompound = bool(const CompoundStorage& root, std::string& bytes);

extern "C" SerializeCompound VunCompoundSerialize;
