/*
 * Keeps a driver's messages and the name of the element in hand; errors and notes both end in
 * AddMessage, so a list that cannot grow is dealt with in one place, answering false.
 */
#include "lvmodel/driver/driver.h"

#include "lvmodel/memory_guard.h"

CVunLvDriverLink::~CVunLvDriverLink() = default;

CVunLvDriver::~CVunLvDriver() = default;

bool CVunLvDriver::AddMessage(const LvMessage& message) {
    return UnlessOutOfMemory([&] { m_messages.push_back(message); });
}

bool CVunLvDriver::AddError(std::string_view text) {
    return AddMessage({.severity = LvMessage::Severity::Error, .text = text});
}

bool CVunLvDriver::AddNote(std::string_view text) {
    return AddMessage({.severity = LvMessage::Severity::Note, .text = text});
}

void CVunLvDriver::SetCurrentElement(LvElement kind, std::string_view label) {
    m_currentElement = kind;
    m_currentLabel.Str() = label;
}
