/*
 * Runs an LV import as a pull loop: a driver is found for the file and opened, asked for the
 * header and then for one element after another, and what it fills goes to the matching On
 * function. Control nests from Import through ImportFile and RunLoop to ReadElement, and a false
 * from a step travels back up as the result. The loop and the closing notice run under guards of
 * their own, so an exception in either becomes a message and false, and the driver is still told
 * to end.
 */
#include "lvmodel/driver/import.h"

#include "base/files/file.h"
#include "base/messages.h"
#include "lvmodel/driver/import_texts.h"
#include "platform/host/progress.h"

CVunLvImport::CVunLvImport(LvImportSetup setup, bool showProgress)
    : CVunLvImportDriverManagement(std::move(setup)), m_showProgress(showProgress) {}

CVunLvImport::~CVunLvImport() = default;

// The result of the step; false, after a message, when it throws.
template <class Step>
bool CVunLvImport::Guarded(Step step) {
    constexpr int kMaxErrorLength = 1024;
    try {
        return step();
    } catch (const std::exception& error) {
        VunMsgError(LvImportMsg::ImportFailed, m_path, chain(error.what(), kMaxErrorLength));
    } catch (...) {
        VunMsgError(LvImportMsg::ImportFailed, m_path, "Unbekannte Ausnahme");
    }
    return false;
}

bool CVunLvImport::Import(const std::filesystem::path& path, int slot, LvCodePageMode mode, LvTextForm forms) {
    // Dropped first, so that a failure before a driver is found leaves GetMessages() empty instead
    // of showing those of the last file.
    m_driver = nullptr;
    m_slot = LvImportSlot::kNone;
    m_path = path;
    // The driver's ConvertText takes the wanted forms from its link, so they are set before
    // reading starts.
    textForms = forms;
    const bool ok = Guarded([&] { return ImportFile(slot, mode); });
    // The bar goes on success and failure alike, but the driver stays set, so its messages can
    // still be read.
    m_progress.reset();
    return ok;
}

bool CVunLvImport::ImportFile(int slot, LvCodePageMode mode) {
    // Probing is silent, and would make an unreadable file look like one of an unknown format.
    if (!VunFileOpen(m_path, FileOpen::ReadText)) {
        return false;
    }
    const WaitCursor waitCursor;
    if (slot == LvImportSlot::kNone) {
        slot = ProbeDriverAgain(m_path);
    }
    m_driver = GetDriver(slot);
    if (!m_driver) {
        VunMsgError(LvImportMsg::UnknownFormat, m_path);
        return false;
    }
    m_slot = slot;
    // A failed open leaves nothing open, so neither OnEnd nor EndRead follows it.
    if (!m_driver->BeginRead(m_path, slot, mode)) {
        return false;
    }
    // The inner guard is needed besides the one in Import: that one alone would let an exception
    // from the loop skip Finish.
    return Finish(Guarded([this] { return RunLoop(); }));
}

bool CVunLvImport::RunLoop() {
    if (m_showProgress) {
        m_progress = std::make_unique<Progress>(VunResChainArgGet(LvImportMsg::Importing, m_path));
    }
    // The driver keeps a pointer to this object and notes the OZ padding in it while later
    // elements are read.
    m_header.Reset();
    if (!OnProgress(0) || !OnBegin() || !m_driver->DoReadHeader(m_header) || !OnHeader(m_header) ||
        !OnProgress(GetProgress())) {
        return false;
    }
    // Error does not end the loop here; ReadElement answers it with false.
    for (LvElement element; (element = m_driver->NextElement()) != LvElement::End;) {
        if (!OnProgress(GetProgress()) || !ReadElement(element)) {
            return false;
        }
    }
    // Esc is asked for once more, so even a fully read file can still end as aborted.
    return OnProgress(100);
}

bool CVunLvImport::ReadElement(LvElement element) {
    using Driver = CVunLvImpDriver;
    using Receiver = CVunLvImport;
    // The receiver sees an object only after a successful read. Calls through these member
    // pointers stay virtual, so overrides are reached.
    const auto pass = [this](auto& object, auto read, auto receive) {
        object.Reset();
        return (m_driver->*read)(object) && (this->*receive)(object);
    };
    switch (element) {
        case LvElement::Gruppe: return pass(m_gruppe, &Driver::DoReadGruppe, &Receiver::OnGruppe);
        case LvElement::Hinweistext: return pass(m_hinweistext, &Driver::ReadHinweistext, &Receiver::OnHinweistext);
        case LvElement::AusfBeschreibung:
            return pass(m_ausfBeschreibung, &Driver::ReadAusfBeschreibung, &Receiver::OnAusfBeschreibung);
        case LvElement::Position: return pass(m_position, &Driver::DoReadPosition, &Receiver::OnPosition);
        case LvElement::ZuschlagsPosition:
            return pass(m_zuschlagsPosition, &Driver::DoReadZuschlagsPosition, &Receiver::OnZuschlagsPosition);
        case LvElement::UB: return pass(m_ub, &Driver::DoReadUB, &Receiver::OnUB);
        case LvElement::Error: return false;
        default: return true;
    }
}

// The file is closed even when the receiver throws.
bool CVunLvImport::Finish(bool ok) {
    // OnEnd comes before EndRead, while the driver is still open. If it throws, a successful loop
    // also counts as failed.
    const bool ended = Guarded([&] {
        OnEnd(ok);
        return ok;
    });
    m_driver->EndRead(ended);
    return ended;
}

const LvMessages& CVunLvImport::GetMessages() const {
    static const LvMessages kNone;
    return m_driver ? m_driver->GetMessages() : kNone;
}

int CVunLvImport::GetProgress() {
    return m_driver ? m_driver->GetProgress() : 0;
}

bool CVunLvImport::OnError(const LvMessage& message) {
    // This false comes back from the driver's ReportMessage.
    VunMsgError(LvImportMsg::ImportFailed, m_path, message.text);
    return false;
}

bool CVunLvImport::OnProgress(int percent) {
    if (m_progress) {
        m_progress->SetPos(percent);
    }
    // Esc is polled even when no bar is shown.
    if (!CurrentHost().EscapePressed()) {
        return true;
    }
    if (m_driver) {
        m_driver->AddNote(VunResText(LvImportMsg::AbortedByUser));
    }
    return false;
}

bool CVunLvImport::OnBegin() {
    return true;
}

bool CVunLvImport::OnHeader(CVunLvHeader& /*header*/) {
    return true;
}

bool CVunLvImport::OnGruppe(CVunLvGruppe& /*group*/) {
    return true;
}

bool CVunLvImport::OnHinweistext(CVunLvHinweistext& /*note*/) {
    return true;
}

bool CVunLvImport::OnAusfBeschreibung(CVunLvAusfBeschreibung& /*description*/) {
    return true;
}

bool CVunLvImport::OnPosition(CVunLvPosition& /*position*/) {
    return true;
}

bool CVunLvImport::OnZuschlagsPosition(CVunLvZuschlagsPosition& /*position*/) {
    return true;
}

bool CVunLvImport::OnUB(CVunLvUB& /*subDescription*/) {
    return true;
}

void CVunLvImport::OnEnd(bool /*ok*/) {}
