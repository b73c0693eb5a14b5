// A DBD catalogue component for tests. It offers the entries that the workbench binds, and takes the position it
// "creates" from the section [DBD-Test] of the profile that it is constructed with: Installiert, Erstellen, Kurztext,
// Kennung, Langtext, Ergaenzung, Einheit (UTF-8, "\n" for a line feed), Menge and Ep (missing: not known).
#include <fstream>
#include <map>
#include <string>

namespace {

struct Catalogue {
    std::string profile;
    std::map<std::string, std::string> values;
    std::u16string texts[5];
    int selections = 0;
};

std::map<std::string, std::string> ReadSection(const std::string& path) {
    std::map<std::string, std::string> values;
    std::ifstream file(path);
    bool inSection = false;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.starts_with('[')) {
            inSection = line == "[DBD-Test]";
        } else if (const std::size_t equals = line.find('='); inSection && equals != std::string::npos) {
            values[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return values;
}

std::u16string Wide(std::string text) {
    for (std::size_t at; (at = text.find("\\n")) != std::string::npos;) {
        text.replace(at, 2, "\n");
    }
    std::u16string wide;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
        char32_t code = length == 1 ? c : length == 2 ? c & 0x1F : c & 0x0F;
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        wide += static_cast<char16_t>(code);
        i += length;
    }
    return wide;
}

Catalogue& Of(void* handle) {
    return *static_cast<Catalogue*>(handle);
}

const char16_t* Text(void* handle, int index, const char* key) {
    Catalogue& catalogue = Of(handle);
    catalogue.texts[index] = Wide(catalogue.values[key]);
    return catalogue.texts[index].c_str();
}

int Number(void* handle, const char* key, double* value) {
    const auto found = Of(handle).values.find(key);
    if (found == Of(handle).values.end()) {
        return 0;
    }
    *value = std::stod(found->second);
    return 1;
}

}  // namespace

#define VUN_DBD_ENTRY extern "C" __attribute__((visibility("default")))

VUN_DBD_ENTRY int CVunDbd_Version() {
    return 1;
}
VUN_DBD_ENTRY void* CVunDbd_Constructor(const char* profile) {
    return new Catalogue{.profile = profile, .values = ReadSection(profile), .texts = {}, .selections = 0};
}
VUN_DBD_ENTRY void CVunDbd_Destructor(void* handle) {
    delete static_cast<Catalogue*>(handle);
}
VUN_DBD_ENTRY int CVunDbd_KomponenteDbdIstInstalliert(void* handle) {
    Of(handle).values = ReadSection(Of(handle).profile);
    return Of(handle).values["Installiert"] != "0";
}
VUN_DBD_ENTRY int CVunDbd_PositionErstellen(void* handle, void*) {
    Of(handle).values = ReadSection(Of(handle).profile);
    return Of(handle).values["Erstellen"] == "1";
}
VUN_DBD_ENTRY int CVunDbd_PositionEditieren(void*, void*) {
    return 0;
}
VUN_DBD_ENTRY int CVunDbd_KatalogAuswaehlen(void* handle, void*) {
    return 40 + ++Of(handle).selections;
}
VUN_DBD_ENTRY const char16_t* CVunDbd_GetKurztextW(void* handle) {
    return Text(handle, 0, "Kurztext");
}
VUN_DBD_ENTRY const char16_t* CVunDbd_GetKennungW(void* handle) {
    return Text(handle, 1, "Kennung");
}
VUN_DBD_ENTRY const char16_t* CVunDbd_GetLangtextW(void* handle) {
    return Text(handle, 2, "Langtext");
}
VUN_DBD_ENTRY const char16_t* CVunDbd_GetGesamteTextergaenzungW(void* handle) {
    return Text(handle, 3, "Ergaenzung");
}
VUN_DBD_ENTRY const char16_t* CVunDbd_GetEinheitW(void* handle) {
    return Text(handle, 4, "Einheit");
}
VUN_DBD_ENTRY int CVunDbd_GetMenge(void* handle, double* value) {
    return Number(handle, "Menge", value);
}
VUN_DBD_ENTRY int CVunDbd_GetEp(void* handle, double* value) {
    return Number(handle, "Ep", value);
}

// Bound by the workbench, never called.
VUN_DBD_ENTRY const char* CVunDbd_GetKurztextA(void*) {
    return "";
}
VUN_DBD_ENTRY const char* CVunDbd_GetKennungA(void*) {
    return "";
}
VUN_DBD_ENTRY const char* CVunDbd_GetLangtextA(void*) {
    return "";
}
VUN_DBD_ENTRY const char* CVunDbd_GetGesamteTextergaenzungA(void*) {
    return "";
}
VUN_DBD_ENTRY const char* CVunDbd_GetEinheitA(void*) {
    return "";
}
VUN_DBD_ENTRY const char* CVunDbd_GetWaehrungA(void*) {
    return "EUR";
}
VUN_DBD_ENTRY const char16_t* CVunDbd_GetWaehrungW(void*) {
    return u"EUR";
}
VUN_DBD_ENTRY const char* CVunDbd_GetDbdSchluessel(void*) {
    return "";
}
