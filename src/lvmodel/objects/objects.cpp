/*
 * Copies and resets LV objects and makes their optional extensions, through small templates that
 * the overrides call. The templates deduce the object's type from *this, so a derived type needs
 * overrides of its own: inherited ones would copy or reset only the base part. Allocation runs
 * under the memory guard, and its failure reaches callers as a null pointer or false. A separate
 * function tells whether unit, quantity and price read as a lump sum.
 */
#include "lvmodel/objects/objects.h"

#include <cmath>

#include "lvmodel/memory_guard.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

namespace {

template <class Object>
std::unique_ptr<CVunLvObject> CloneOf(const Object& object) {
    std::unique_ptr<CVunLvObject> clone;
    // When memory runs out, the assignment does not happen and the clone stays null.
    UnlessOutOfMemory([&] { clone = std::make_unique<Object>(object); });
    return clone;
}

void Reattach(CVunLvUserObject*& pointer, CVunLvUserObject* userObject) {
    pointer = userObject;
    if (userObject) {
        userObject->Reset();
    }
}

template <class Object>
void ResetToNew(Object& object) {
    // Saved first, because the assignment below overwrites the pointer with the null of a new
    // object.
    CVunLvUserObject* const userObject = object.userObject;
    object = Object();
    Reattach(object.userObject, userObject);
}

template <class Extension>
bool Create(TCVunCopyPtr<Extension>& extension) {
    return UnlessOutOfMemory([&] { extension.Emplace(); });
}

}  // namespace

CVunLvObject::~CVunLvObject() = default;

std::unique_ptr<CVunLvObject> CVunLvHeader::Clone() const {
    return CloneOf(*this);
}

void CVunLvHeader::Reset() {
    // The source information holds a second user object, which the shared reset does not know and
    // would detach.
    CVunLvUserObject* const fileInfo = source.userObject;
    ResetToNew(*this);
    Reattach(source.userObject, fileInfo);
}

bool CVunLvHeader::CreateOrderHeader() {
    return Create(order);
}

bool CVunLvHeader::CreateInvoiceHeader() {
    return Create(invoice);
}

bool CVunLvHeader::CreateQtyDetermHeader() {
    return Create(qtyDeterm);
}

std::unique_ptr<CVunLvObject> CVunLvGruppe::Clone() const {
    return CloneOf(*this);
}

void CVunLvGruppe::Reset() {
    ResetToNew(*this);
}

std::unique_ptr<CVunLvObject> CVunLvHinweistext::Clone() const {
    return CloneOf(*this);
}

void CVunLvHinweistext::Reset() {
    ResetToNew(*this);
}

std::unique_ptr<CVunLvObject> CVunLvAusfBeschreibung::Clone() const {
    return CloneOf(*this);
}

void CVunLvAusfBeschreibung::Reset() {
    ResetToNew(*this);
}

const LvPositionDetails CVunLvPosition::kNoDetails;
const LvDescriptionDetails LvDescription::kNoDetails;

std::unique_ptr<CVunLvObject> CVunLvPosition::Clone() const {
    return CloneOf(*this);
}

void CVunLvPosition::Reset() {
    ResetToNew(*this);
}

bool LvReadsAsLumpSum(std::string_view unit, const LvNumber& quantity, const LvNumber& unitPrice) {
    if (!EqualsNoCase(Trimmed(unit), "psch") || std::abs(quantity.GetValue()) > 1) {
        return false;
    }
    // With unit "psch", quantity 0.5 and a unit price this gives false; without the price, or with
    // quantity 1, it gives true.
    return !(unitPrice.IsSet() && quantity.IsSet() && quantity.GetValue() != 1);
}

bool CVunLvPosition::CreateOrderPosition() {
    return Create(order);
}

bool CVunLvPosition::CreateQtyDetermPosition() {
    return Create(qtyDeterm);
}

std::unique_ptr<CVunLvObject> CVunLvZuschlagsPosition::Clone() const {
    return CloneOf(*this);
}

void CVunLvZuschlagsPosition::Reset() {
    ResetToNew(*this);
}

std::unique_ptr<CVunLvObject> CVunLvUB::Clone() const {
    return CloneOf(*this);
}

void CVunLvUB::Reset() {
    ResetToNew(*this);
}

bool CVunLvUB::CreateOrderPosition() {
    return Create(order);
}
