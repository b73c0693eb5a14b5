#include "lvmodel/objects/user_objects.h"

// Defined here so that the type information exists once per process: plug-ins test these types.
CVunLvTypeSpec::~CVunLvTypeSpec() = default;
CVunLvUserObject::~CVunLvUserObject() = default;

// What the program hands to the drivers stays for the next LV; what a file told is forgotten.
void CVunLvUserKavroFileInfo::Reset() {
    docType = LvSourceDocType::Unknown;
    lvForm = 0;
    sourcePath.Empty();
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
