#include "lvmodel/objects/user_objects.h"

// Defined here so that the type information exists once per process: plug-ins test these types.
CVunLvTypeSpec::~CVunLvTypeSpec() = default;
CVunLvUserObject::~CVunLvUserObject() = default;

void CVunLvUserKavroFileInfo::Reset() {
    docType = LvSourceDocType::Unknown;
    lvForm = 0;
    profilePath.clear();
    sourcePath.Empty();
    printJob = nullptr;
    lvKind = 0;
}

void CVunLvUserKavroObject::Reset() {
    text.Empty();
    textWithoutRtf = false;
}

void CVunLvUserQuendaObject::Reset() {
    changed = false;
    longTextChanged = false;
    capturedQuantity.SetNull();
    measurementDescription.Empty();
}
