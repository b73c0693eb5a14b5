// The LV import drivers of the XML formats. Those read with Xerces-C are the plug-in KavroXmlImport.so, loaded when an
// import first gets to one of them, since loading Xerces-C costs a run more than reading a small LV. Our XML's driver
// is the plug-in KavroVunXmlImport.so, which reads the common file without Xerces-C and loads it only for the rest.
#pragma once

#include <filesystem>
#include <string_view>

#include "lvmodel/driver/import_driver.h"
#include "workbench/document/doc_type.h"

// The driver of the format, to be owned by the caller; null for a type that is none of the plug-in's.
extern "C" CVunLvImpDriver* KavroXmlImpDriverCreate(DocTypeCode type, std::string_view name);
extern "C" CVunLvImpDriver* KavroVunXmlImpDriverCreate(std::string_view name);

// False for a file that Xerces-C cannot read as XML: one that neither begins with "<", after a byte order mark and
// blanks, nor with the bytes of another encoding that Xerces-C recognises. None of the plug-in's drivers takes such a
// file, so it does not have to be loaded to say so.
bool MayBeXml(const std::filesystem::path& path);

// MayBeXml, and false too for a file whose plain start has the root of our XML, which no driver of KavroXmlImport.so
// nor the A2063 driver takes: their probes ask the root, so the plug-in and Xerces-C do not have to be loaded for our
// files.
bool MayBeXmlOfXerces(const std::filesystem::path& path);
