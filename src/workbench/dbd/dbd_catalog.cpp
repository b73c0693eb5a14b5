/*
 * Binds the DBD component's library at run time and wraps its C entries. Load finds the folder,
 * loads the library, lets Bind look up the entries and then constructs the component's object;
 * IsAvailable, CreatePosition and SelectCatalog call it first. The getters do not load: they read
 * the current object and return nothing without one. m_entries doubles as the loaded flag, so it
 * has to be emptied whenever the library is freed.
 */
#include "workbench/dbd/dbd_catalog.h"

#include "base/files/profile.h"
#include "base/messages.h"
#include "framework/app/app.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"
#include "workbench/dbd/dbd_texts.h"

namespace fs = std::filesystem;

namespace {

using Handle = void*;
using WideGetter = const char16_t* (*)(Handle);
using NumberGetter = int (*)(Handle, double*);
using WindowCall = int (*)(Handle, void*);

// Every entry needs this version of the component or a later one.
constexpr int kRequiredVersion = 1;
constexpr std::size_t kFolderLimit = 255;

// A missing entry, a null handle and a null text all become an empty string, so a caller cannot
// tell them from a text that is empty.
std::string Narrow(WideGetter getter, Handle handle) {
    const char16_t* text = getter && handle ? getter(handle) : nullptr;
    return text ? Utf16ToAnsi(text) : std::string();
}

// The entry has to return exactly 1 for the value to count, which keeps a quantity of 0 distinct
// from no quantity.
std::optional<double> Number(NumberGetter getter, Handle handle) {
    double value = 0;
    return getter && handle && getter(handle, &value) == 1 ? std::optional(value) : std::nullopt;
}

void ReportNotInstalled() {
    chain text = VunResText(DbdMsg::NotInstalled);
    // The maker's addresses are settings of the installation.
    const CVunApp* app = CVunApp::Current();
    const fs::path settings = app ? fs::path(app->GetProgramIni()) : fs::path();
    // The maker's own page and mailbox stand in for those of the component.
    const auto setting = [&](std::string_view key, std::string_view otherwise) {
        const chain value = VunProfileGetString("Hersteller", key, {}, settings);
        return value.IsEmpty() ? VunProfileGetString("Hersteller", otherwise, {}, settings) : value;
    };
    chain page = setting("DbdInformation", "WebSite");
    // As delivered the installation names no page of the maker: its own help says where the component comes from
    // and how it is installed.
    if (page.IsEmpty() && app != nullptr && app->GetHelpPath().IsFile()) {
        page = chain("file://" + fs::absolute(app->GetHelpPath()).string() + "#dbd");
    }
    if (!page.IsEmpty()) {
        text += VunResChainArgGet(DbdMsg::InfoPage, page);
    }
    // Three settings are tried in turn, Kontakt, Mail and Support; when all are empty the message
    // has no contact line.
    chain contact = setting("Kontakt", "Mail");
    if (contact.IsEmpty()) {
        contact = VunProfileGetString("Hersteller", "Support", {}, settings);
    }
    if (!contact.IsEmpty()) {
        text += VunResChainArgGet(DbdMsg::Contact, contact);
    }
    VunMsgBox(text, VunResText(Msg::MessageCaption), {MessageIcon::Information});
}

}  // namespace

struct DbdCatalogBinding::Entries {
    int (*installed)(Handle) = nullptr;
    Handle (*construct)(const char*) = nullptr;
    void (*destruct)(Handle) = nullptr;
    WindowCall createPosition = nullptr;
    WindowCall editPosition = nullptr;
    WindowCall selectCatalog = nullptr;
    WideGetter shortText = nullptr;
    WideGetter identification = nullptr;
    WideGetter longText = nullptr;
    WideGetter completions = nullptr;
    WideGetter unit = nullptr;
    NumberGetter quantity = nullptr;
    NumberGetter unitPrice = nullptr;
    // Bound as the component offers them, though the workbench reads the wide texts.
    void* ansiTexts[8] = {};
};

DbdCatalogBinding::DbdCatalogBinding(fs::path profilePath, fs::path programFolder)
    : m_profilePath(std::move(profilePath)),
      m_programFolder(programFolder.empty() ? os::ProgramFolder() : std::move(programFolder)) {}

DbdCatalogBinding::~DbdCatalogBinding() {
    Unload();
}

fs::path DbdCatalogBinding::ComponentFolder() const {
    const fs::path profile = os::FindIgnoringCase(m_programFolder / "VunDbd.ini");
    std::error_code error;
    // Without the profile the library is expected in the program folder. A profile that exists but
    // has no DirVunDbd gives an empty path instead, which Load reports as not installed.
    if (!fs::is_regular_file(profile, error)) {
        return m_programFolder;
    }
    std::string folder = VunProfileGetString("System", "DirVunDbd", {}, profile).Str();
    folder.resize(std::min(folder.size(), kFolderLimit));
    return fs::path(folder);
}

bool DbdCatalogBinding::Load() {
    if (IsLoaded()) {
        return true;
    }
    const fs::path folder = ComponentFolder();
    if (folder.empty() || !m_library.Load(folder / "VunDbd.dll")) {
        ReportNotInstalled();
        return false;
    }
    if (!Bind()) {
        // Bind may have created the entries before it failed. Left in place, they would make
        // IsLoaded true for a library that is being freed.
        m_entries.reset();
        m_library.Free();
        return false;
    }
    m_handle = m_entries->construct(m_profilePath.c_str());
    return true;
}

bool DbdCatalogBinding::Bind() {
    auto* version = reinterpret_cast<int (*)()>(m_library.Symbol("CVunDbd_Version"));
    if (!version || version() < kRequiredVersion) {
        return false;
    }
    m_entries = std::make_unique<Entries>();
    Entries& e = *m_entries;
    bool complete = true;
    // The type of the field decides the cast, so a field's signature must match the exported
    // function; nothing here checks it. A single missing name clears complete, yet the remaining
    // names are still looked up.
    const auto bind = [&](auto& entry, const char* name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(m_library.Symbol(name));
        complete &= entry != nullptr;
    };
    bind(e.installed, "CVunDbd_KomponenteDbdIstInstalliert");
    bind(e.construct, "CVunDbd_Constructor");
    bind(e.destruct, "CVunDbd_Destructor");
    bind(e.createPosition, "CVunDbd_PositionErstellen");
    bind(e.editPosition, "CVunDbd_PositionEditieren");
    bind(e.selectCatalog, "CVunDbd_KatalogAuswaehlen");
    bind(e.shortText, "CVunDbd_GetKurztextW");
    bind(e.identification, "CVunDbd_GetKennungW");
    bind(e.longText, "CVunDbd_GetLangtextW");
    bind(e.completions, "CVunDbd_GetGesamteTextergaenzungW");
    bind(e.unit, "CVunDbd_GetEinheitW");
    bind(e.quantity, "CVunDbd_GetMenge");
    bind(e.unitPrice, "CVunDbd_GetEp");
    constexpr const char* kAnsiNames[] = {
        "CVunDbd_GetKurztextA", "CVunDbd_GetKennungA",  "CVunDbd_GetLangtextA", "CVunDbd_GetGesamteTextergaenzungA",
        "CVunDbd_GetEinheitA",  "CVunDbd_GetWaehrungA", "CVunDbd_GetWaehrungW", "CVunDbd_GetDbdSchluessel"};
    // The names fill ansiTexts by position, so the array needs at least as many slots as there are
    // names. They count towards complete too: a library without one of them is refused.
    for (std::size_t index = 0; index < std::size(kAnsiNames); ++index) {
        bind(e.ansiTexts[index], kAnsiNames[index]);
    }
    return complete;
}

void DbdCatalogBinding::Unload() {
    // The destructor entry lives in the library, so the object goes first, then the pointers into
    // the library, then the library itself.
    if (m_handle && m_entries) {
        m_entries->destruct(m_handle);
    }
    m_handle = nullptr;
    m_entries.reset();
    m_library.Free();
}

bool DbdCatalogBinding::IsAvailable() {
    if (!Load()) {
        return false;
    }
    // The component itself is asked, so it has to be loaded and constructed before. When it says
    // no, this method shows no message.
    if (m_entries->installed(m_handle) == 0) {
        Unload();
        return false;
    }
    return true;
}

bool DbdCatalogBinding::CreatePosition(void* owner) {
    return Load() && m_entries->createPosition(m_handle, owner) == 1;
}

std::optional<int> DbdCatalogBinding::SelectCatalog(void* owner) {
    // The component's number is passed on unchanged, so 0 is a result and only nullopt means that
    // loading failed.
    return Load() ? std::optional(m_entries->selectCatalog(m_handle, owner)) : std::nullopt;
}

std::string DbdCatalogBinding::GetShortText() const {
    return m_entries ? Narrow(m_entries->shortText, m_handle) : std::string();
}
std::string DbdCatalogBinding::GetIdentification() const {
    return m_entries ? Narrow(m_entries->identification, m_handle) : std::string();
}
std::string DbdCatalogBinding::GetLongText() const {
    return m_entries ? Narrow(m_entries->longText, m_handle) : std::string();
}
std::string DbdCatalogBinding::GetTextCompletions() const {
    return m_entries ? Narrow(m_entries->completions, m_handle) : std::string();
}
std::string DbdCatalogBinding::GetUnit() const {
    return m_entries ? Narrow(m_entries->unit, m_handle) : std::string();
}
std::optional<double> DbdCatalogBinding::GetQuantity() const {
    return m_entries ? Number(m_entries->quantity, m_handle) : std::nullopt;
}
std::optional<double> DbdCatalogBinding::GetUnitPrice() const {
    return m_entries ? Number(m_entries->unitPrice, m_handle) : std::nullopt;
}
