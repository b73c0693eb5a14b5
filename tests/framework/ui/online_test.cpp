/*
 * Tests the update notice and the remote maintenance tool end to end, against a web server that
 * runs as a child process on the loopback interface. A test places replies in the server's folder,
 * points the app or the maintenance settings at its host and port, makes the request, and then
 * checks the result along with the server's log of requests. Tools are signed with a key made
 * during the test, and the status reply carries their version, checksum and signature. Expected
 * dialogs and messages are registered with `ui` before the call that raises them, because the
 * checks after that call rely on the dialog having been answered.
 */
#include <openssl/evp.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QUrl>
#include <memory>

#include "base/files/profile.h"
#include "base/texts/format.h"
#include "framework/app/app.h"
#include "framework/ui/online/code_signature.h"
#include "framework/ui/online/remote_maintenance.h"
#include "framework/ui/online/update_info.h"
#include "framework/ui/online_commands.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "support/files.h"
#include "support/ui/ui_test.h"

namespace fs = std::filesystem;

namespace {

// A web server on this machine that answers from a folder, or never stops answering.
class LocalService {
public:
    // The enumerators index `kinds` in the constructor, so both lists must keep the same order:
    // Trickle has the value 1 and reaches the script as "trickle".
    enum class Kind { Files, Trickle, Flood };

    explicit LocalService(Kind kind = Kind::Files) {
        // The script binds port 0, so the system picks a free port, and prints the number as its
        // first line, flushed because the output is a pipe. Only the folder `files` is served; the
        // script and the request log lie beside it. Trickle sends one byte every 0.3 seconds and
        // Flood sends 65536 bytes at a time without a pause. Both begin with a proper "okay" line
        // and stop only when writing fails because the client has hung up.
        test::WriteFile(m_root / "service.py", R"(import http.server, sys, time
root, kind = sys.argv[1], sys.argv[2]
class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *arguments, **options):
        super().__init__(*arguments, directory=root + '/files', **options)
    def do_GET(self):
        with open(root + '/requests', 'a') as log:
            print(self.path, self.headers['User-Agent'], file=log)
        if kind == 'files':
            return super().do_GET()
        self.send_response(200)
        self.end_headers()
        try:
            self.wfile.write(b'okay\r\n')
            while True:
                self.wfile.write(b'x' * (65536 if kind == 'flood' else 1))
                self.wfile.flush()
                time.sleep(0 if kind == 'flood' else 0.3)
        except OSError:
            pass
    def log_message(self, *arguments):
        pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)");
        fs::create_directories(m_root / "files");
        const char* kinds[] = {"files", "trickle", "flood"};
        m_server.start("python3", {QString::fromStdString(m_root / "service.py"), QString::fromStdString(m_root.Path()),
                                   kinds[static_cast<int>(kind)]});
        // The port line appears only after the server has bound its socket, so waiting for it
        // makes the service reachable once the constructor returns. It also has to arrive before
        // `readLine` can build `m_host`.
        EXPECT_TRUE(m_server.waitForReadyRead(10000));
        m_host = "127.0.0.1:" + m_server.readLine().trimmed().toStdString();
    }
    // Neither the server loop nor an endless reply stops by itself, so the process is killed.
    // Waiting for it to finish keeps it from using `m_root` while that folder is being removed.
    ~LocalService() {
        m_server.kill();
        m_server.waitForFinished();
    }
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    const std::string& Host() const { return m_host; }
    // `path` as it is requested, encoded.
    void Answer(const std::string& path, std::string_view body) const {
        // The server decodes a requested path before it looks for the file, so the file needs the
        // decoded name. The first character, the slash, is dropped: "/a%2Cb" is stored as "a,b".
        // The request log, in contrast, keeps the path as it was sent.
        test::WriteFile(
            m_root / "files" / QUrl::fromPercentEncoding(QByteArray::fromStdString(path.substr(1))).toStdString(),
            body);
    }
    // The log is created by the first GET request, so a missing file means that nothing was asked.
    // Each line holds the path, a space and the User-Agent header.
    std::string Requests() const { return fs::exists(m_root / "requests") ? test::ReadFile(m_root / "requests") : ""; }

private:
    // Declared before the process, so it is destroyed after it.
    test::TempDir m_root;
    QProcess m_server;
    std::string m_host;
};

struct OnlineApp : CVunApp {
    OnlineApp() : CVunApp("VUN-Kavro") { m_options.updateCheck = true; }
    std::chrono::year_month_day GetReleaseDate() const override { return std::chrono::year(2020) / 11 / 10; }

    // Writes the server and the product data to the program's ini file. It has to run after
    // `InitInstance` and before the `CVunUpdateInfo` that is to use them is asked for anything;
    // the number and the text turn up again in the request path.
    void Serve(const std::string& host) const {
        VunProfilePutString("Online", "UpdateServer", host, GetProgramIni());
        VunProfilePutString("Online", "ProduktNummer", "17", GetProgramIni());
        VunProfilePutString("Online", "ProduktText", "Kavro Profi", GetProgramIni());
    }
};

using OnlineTest = test::UiTest;

// A stand-in for the desktop's opener, which records what it was asked to open.
class RecordingOpener {
public:
    // Puts a folder with its own `xdg-open` in front of the search path, so a lookup by name finds
    // this script first, while the old entries stay usable for other programs. The script appends
    // its arguments to a log next to itself, each followed by "|", so several calls add up in one
    // text.
    RecordingOpener() : m_path(qgetenv("PATH")) {
        const fs::path opener = test::WriteFile(m_folder / "xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" >>\"$0.log\"\n");
        // A script found through PATH can only be run if its execute bit is set.
        permissions(opener, fs::perms::owner_all);
        qputenv("PATH", QByteArray::fromStdString(m_folder.Path().native() + ":") + m_path);
    }
    ~RecordingOpener() { qputenv("PATH", m_path); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    std::string Opened() const {
        // The opener runs as a process of its own and may write its log after the click has
        // returned. The pause also gives an unwanted call time to show up before an empty log is
        // taken to mean that nothing was opened.
        QTest::qWait(300);
        return fs::exists(m_folder / "xdg-open.log") ? test::ReadFile(m_folder / "xdg-open.log") : "";
    }

private:
    test::TempDir m_folder;
    QByteArray m_path;
};

// Builds a reply by line position: "okay", two blank lines, the version, the web address, and then
// three lines of text. The last of these is what the dialog's text field shows, with each `<br/>`
// turned into a line break.
std::string UpdateReply(std::string_view version, std::string_view address) {
    return "okay\r\n\r\n\r\n" + std::string(version) + "\r\n" + std::string(address) +
           "\r\nUpdate-Anfrage\r\nBitte<br/>senden\r\nNeu:<br/>schneller\r\n";
}

TEST(UrlEncodeReserved, EscapesTheReservedCharactersAndLeavesThePercentSign) {
    // The percent sign in "%41" passes through unchanged, so text that is already encoded is not
    // encoded twice, and the non-ASCII letter is kept as well. A space becomes "%20", not "+".
    EXPECT_EQ(UrlEncodeReserved("a$&+,/:;=?@ b%41ä"), "a%24%26%2B%2C%2F%3A%3B%3D%3F%40%20b%41ä");
}

TEST_F(OnlineTest, TheUpdateNoticeShowsANewerVersionAndOpensOnlyAWebPage) {
    const LocalService service;
    OnlineApp app;
    ASSERT_TRUE(app.InitInstance({}));
    app.Serve(service.Host());
    CVunUpdateInfo info(app);
    const std::string path = info.RequestPath(true);
    EXPECT_EQ(path, "/get_current_version_info_id_17_v_7%2C5%2C0%2C10000_p_Kavro%20Profi_t_all");
    // The reply has to be stored under the path for the same flag that the following `Request`
    // gets as its first argument.
    service.Answer(path, UpdateReply("9,9,9,2001", "file:///etc/passwd"));

    ASSERT_TRUE(info.Request(true, true));
    EXPECT_EQ(info.CurrentVersion(), "9,9,9,2001");
    // Searching for path and agent joined by a space checks that both belong to the same logged
    // request.
    EXPECT_NE(service.Requests().find(path + " VUN-Online-UpdateInfo"), std::string::npos) << service.Requests();

    const RecordingOpener opener;
    ui.OnDialog([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Updatehinweis zu VUN-Kavro");
        const QString shown = test::ShownText(dialog);
        EXPECT_TRUE(shown.contains("Für diese Version ist das Update 9.9.9 verfügbar:")) << shown.toStdString();
        EXPECT_EQ(dialog.findChild<QPlainTextEdit*>()->toPlainText(), "Neu:\nschneller");
        test::Click(dialog, "Infos im Internet...");
        EXPECT_EQ(opener.Opened(), "") << "a file address is not opened";
        // The second radio button stands for `AfterInterval`, as the check after the dialog
        // confirms, and the combo box holds its number of days.
        dialog.findChildren<QRadioButton*>()[1]->setChecked(true);
        dialog.findChild<QComboBox*>()->setCurrentText("14");
        test::Click(dialog, "Schließen");
    });
    info.ShowDialog();
    EXPECT_EQ(info.Mode(), UpdateNoticeMode::AfterInterval);
    EXPECT_EQ(info.Interval(), 14);

    // A second object reads the settings afresh, which shows that closing the dialog stored them
    // and did not merely change `info`.
    CVunUpdateInfo stored(app);
    EXPECT_EQ(stored.Mode(), UpdateNoticeMode::AfterInterval);
    EXPECT_EQ(stored.Interval(), 14);
    EXPECT_EQ(stored.LastShownDate(), CVunUpdateInfo::Today());
    EXPECT_EQ(stored.LastShownVersion(), "9,9,9,2001");
    EXPECT_FALSE(stored.IsDue()) << "shown today";

    service.Answer(path, UpdateReply("9,9,9,2001", "https://vun.example/neu?v=9"));
    ASSERT_TRUE(info.Request(true, true));
    ui.OnDialog([&](QDialog& dialog) {
        test::Click(dialog, "Infos im Internet...");
        // The log covers both dialogs, so an exact match also proves that the file address of the
        // first one was never passed on.
        EXPECT_EQ(opener.Opened(), "https://vun.example/neu?v=9|");
        dialog.findChildren<QRadioButton*>()[3]->setChecked(true);
        dialog.reject();
    });
    info.ShowDialog();
    EXPECT_EQ(info.Mode(), UpdateNoticeMode::AfterInterval) << "Escape keeps the choice the dialog started with";
}

TEST_F(OnlineTest, TheRunningVersionIsShownWithTheChoiceDisabled) {
    const LocalService service;
    OnlineApp app;
    ASSERT_TRUE(app.InitInstance({}));
    app.Serve(service.Host());
    CVunUpdateInfo info(app);
    service.Answer(info.RequestPath(false), UpdateReply("7,5,0,10000", "https://vun.example"));
    ASSERT_TRUE(info.Request(false, false));
    // No dialog is registered here, because an automatic check stays silent when the server offers
    // the version already running.
    info.ShowIfWanted();  // nothing: the same version

    service.Answer(info.RequestPath(true), UpdateReply("7,5,0,10000", "https://vun.example"));
    ASSERT_TRUE(info.Request(true, true));
    ui.OnDialog([&](QDialog& dialog) {
        EXPECT_TRUE(test::ShownText(dialog).contains("Sie setzen die aktuelle Version 7.5.0 ein."));
        for (const QRadioButton* mode : dialog.findChildren<QRadioButton*>()) {
            EXPECT_FALSE(mode->isEnabled());
        }
        EXPECT_FALSE(dialog.findChild<QComboBox*>()->isEnabled());
        test::Click(dialog, "Schließen");
    });
    info.ShowDialog();
    EXPECT_EQ(CVunUpdateInfo(app).LastShownDate(), CVunUpdateInfo::Today());
}

TEST_F(OnlineTest, TheStoredChoiceDecidesWhetherTheAutomaticCheckShowsTheNotice) {
    const LocalService service;
    OnlineApp app;
    ASSERT_TRUE(app.InitInstance({}));
    app.Serve(service.Host());
    service.Answer(CVunUpdateInfo(app).RequestPath(false), UpdateReply("9,9,9,2001", ""));

    // Turns today's "YYYY-MM-DD" text into a date, subtracts the days and formats the result the
    // same way. The subtraction is done on `sys_days`, so it crosses month ends correctly: seven
    // days before 2024-03-03 is 2024-02-25.
    const auto daysAgo = [](int days) {
        const chain today = CVunUpdateInfo::Today();
        const std::chrono::year_month_day date(std::chrono::sys_days(std::chrono::year(today.Mid(0, 4).ToInt()) /
                                                                     static_cast<unsigned>(today.Mid(5, 2).ToInt()) /
                                                                     static_cast<unsigned>(today.Mid(8, 2).ToInt())) -
                                               std::chrono::days(days));
        return VunFormat("%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                         static_cast<unsigned>(date.day()));
    };
    // One stored state and whether the notice should appear for version 9,9,9,2001. Mode 0 shows
    // it even if that version was shown before. Mode 1 goes by the days since the last notice:
    // seven are enough, six are not, and an impossible date such as 2020-02-30 does not count as
    // elapsed. Mode 2 shows it only if the version differs from the one shown last.
    struct Case {
        int mode;
        chain date;
        chain lastShown;
        bool shown;
    } cases[] = {
        {0, daysAgo(1), "9,9,9,2001", true},  {1, daysAgo(7), "", true},
        {1, daysAgo(6), "", false},           {1, "2020-02-30", "", false},
        {2, daysAgo(1), "9,9,9,2001", false}, {2, daysAgo(1), "9,9,8,10000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.date << " " << c.lastShown);
        VunProfilePutString("Update-Info", "Art", chain(c.mode), app.GetUserIni());
        VunProfilePutString("Update-Info", "Datum", c.date, app.GetUserIni());
        VunProfilePutString("Update-Info", "LetzteAngezeigteVersion", c.lastShown, app.GetUserIni());
        // Created after the settings are written, so that it reads this case's values. Closing the
        // dialog stores new ones, which is why each round writes all three entries again.
        CVunUpdateInfo info(app);
        // The request is due in all six cases, even where no notice follows; the decision tested
        // here is made in `ShowIfWanted`, once the version is known.
        ASSERT_TRUE(info.IsDue());
        ASSERT_TRUE(info.Request(false, false));
        if (c.shown) {
            ui.OnDialog([](QDialog& dialog) { test::Click(dialog, "Schließen"); });
        }
        info.ShowIfWanted();
        EXPECT_TRUE(ui.AllDialogsSeen());
    }
    // Mode 3 already stops the check before a request is made.
    VunProfilePutString("Update-Info", "Art", "3", app.GetUserIni());
    EXPECT_FALSE(CVunUpdateInfo(app).IsDue());
}

TEST_F(OnlineTest, AReplyThatDoesNotEndFailsAtTheDeadline) {
    // Trickle keeps the connection busy, so a limit on silence alone would never end it; Flood
    // delivers data as fast as it is read. Only a limit on the whole request ends both.
    for (const LocalService::Kind kind : {LocalService::Kind::Trickle, LocalService::Kind::Flood}) {
        const LocalService service(kind);
        OnlineApp app;
        ASSERT_TRUE(app.InitInstance({}));
        app.Serve(service.Host());
        CVunUpdateInfo info(app);
        QElapsedTimer clock;
        clock.start();
        ui.OnMessage("Es konnten keine Updateinformationen ermittelt werden.");
        EXPECT_FALSE(info.Request(true, true));
        EXPECT_LT(clock.elapsed(), 8000);
        // The next round initialises another app in the same process, so this one is shut down
        // first.
        app.ExitInstance();
    }
}

TEST_F(OnlineTest, WithoutAServerNothingIsAsked) {
    OnlineApp app;
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_FALSE(VunUpdateCheckAvailable(app));
    EXPECT_FALSE(VunRemoteMaintenanceAvailable(app));
    ui.OnMessage("Es konnten keine Updateinformationen ermittelt werden.");
    EXPECT_FALSE(CVunUpdateInfo(app).Request(true, true));
}

TEST(ToolChecksum, AddsTheBytesInThirtyTwoBitsAndTakesTheSignedRemainder) {
    const test::TempDir folder;
    // 10485760 bytes of 255 add up to 2673868800, which as a signed 32-bit number is -1621098496.
    // The remainder by 1000003 takes the sign of the dividend and is -93633. For "abc" the sum is
    // 97 + 98 + 99 = 294, below the modulus and so unchanged.
    const fs::path full = test::WriteFile(folder / "ff", std::string(10 << 20, '\xFF'));
    EXPECT_EQ(VunToolChecksum(full, 1000003), -93633);
    EXPECT_EQ(VunToolChecksum(test::WriteFile(folder / "abc", "abc"), 1000), 294);
    // A file that cannot be read and a modulus of zero both give -1.
    EXPECT_EQ(VunToolChecksum(folder / "missing", 1000), -1);
    EXPECT_EQ(VunToolChecksum(full, 0), -1);
}

// The publisher's key pair, made afresh for each test.
class Publisher {
public:
    Publisher() {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY* key = nullptr;
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_keygen(context, &key);
        EVP_PKEY_CTX_free(context);
        m_key.reset(key);
    }
    // Returns the raw 32 bytes of the Ed25519 key in Base64, the form that `HasValidSignature` and
    // `maintenancePublisher` take. `size` goes in as the room available and comes back as the
    // length written.
    std::string PublicKey() const {
        unsigned char raw[32];
        std::size_t size = sizeof raw;
        EVP_PKEY_get_raw_public_key(m_key.get(), raw, &size);
        return QByteArray(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(size)).toBase64().toStdString();
    }
    std::string Sign(std::string_view bytes) const {
        unsigned char signature[64];
        std::size_t size = sizeof signature;
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // Ed25519 does its own hashing, so no digest is named, and the message has to be signed in
        // a single call instead of piece by piece.
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key.get());
        EVP_DigestSign(context, signature, &size, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        EVP_MD_CTX_free(context);
        return QByteArray(reinterpret_cast<const char*>(signature), static_cast<qsizetype>(size))
            .toBase64()
            .toStdString();
    }

private:
    // Holds the only reference to the key and frees it through OpenSSL; the member makes a
    // Publisher impossible to copy.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key{nullptr, &EVP_PKEY_free};
};

TEST(CodeSignature, PassesOnlyThePublishersSignatureOfTheseBytes) {
    const Publisher publisher;
    const Publisher other;
    const std::string signature = publisher.Sign("Werkzeug");
    EXPECT_TRUE(HasValidSignature("Werkzeug", signature, publisher.PublicKey()));
    EXPECT_FALSE(HasValidSignature("Werkzeuk", signature, publisher.PublicKey()));
    EXPECT_FALSE(HasValidSignature("Werkzeug", signature, other.PublicKey()));
    EXPECT_FALSE(HasValidSignature("Werkzeug", signature, ""));
    EXPECT_FALSE(HasValidSignature("Werkzeug", "", publisher.PublicKey()));
    // Replaces one character by "!", which is not in the Base64 alphabet, and keeps the length, so
    // the text has to be refused for its content.
    EXPECT_FALSE(
        HasValidSignature("Werkzeug", signature.substr(0, 20) + "!" + signature.substr(21), publisher.PublicKey()));
}

constexpr int kModulus = 1000003;

// Builds the status reply: "okay", the version, the checksum and the signature, one per line. The
// checksum follows the same rule as `VunToolChecksum`: bytes are added as unsigned values in 32
// bits, and the sum is read as signed before the remainder is taken. `kModulus` must therefore
// also be the modulus in the settings under test.
std::string Status(int version, std::string_view tool, const std::string& signature) {
    std::uint32_t sum = 0;
    for (const char byte : tool) {
        sum += static_cast<unsigned char>(byte);
    }
    return "okay\n" + std::to_string(version) + "\n" + std::to_string(static_cast<std::int32_t>(sum) % kModulus) +
           "\n" + signature + "\n";
}

// Returns only the permission bits, without the file type. The structure starts out zeroed, so a
// path that does not exist does not pass for 0700.
unsigned Mode(const fs::path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 0777;
}

TEST_F(OnlineTest, TheMaintenanceToolRunsOnlyOnceItHasPassedItsChecks) {
    const LocalService service;
    const Publisher publisher;
    const OnlineSettings settings{.maintenanceHost = service.Host(),
                                  .maintenanceModulus = kModulus,
                                  .maintenancePublisher = publisher.PublicKey()};
    const fs::path folder = os::DataHome() / "VUN/VUN-Fernwartung";
    // The script records its working folder in the home folder, which shows both that it ran and
    // where.
    const std::string tool = "#!/bin/sh\npwd >\"$HOME/gestartet\"\n";
    service.Answer("/fernwartung/get_fernwartung_app", tool);
    service.Answer("/fernwartung/get_fernwartung_status", Status(2, tool, publisher.Sign(tool)));

    ASSERT_TRUE(CVunFernwartung(settings).Run());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(os::HomeFolder() / "gestartet"); }));
    // The shell creates the file for the redirection before `pwd` writes to it, so the file can
    // exist while it is still empty.
    QTest::qWait(50);
    EXPECT_EQ(test::ReadFile(os::HomeFolder() / "gestartet"), folder.native() + "\n") << "run in its own folder";
    EXPECT_EQ(Mode(folder), 0700U);
    EXPECT_EQ(Mode(folder / "VunFernwartung"), 0700U);
    EXPECT_NE(service.Requests().find("get_fernwartung_app VUN-Online-Fernwartung-Download"), std::string::npos);

    // Without this, the next wait would find the file left by the first start.
    fs::remove(os::HomeFolder() / "gestartet");

    // The tool still passes when the service is away.
    CVunFernwartung offline({.maintenanceModulus = kModulus, .maintenancePublisher = publisher.PublicKey()});
    EXPECT_TRUE(offline.Update(false));
    EXPECT_TRUE(offline.Start());
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(os::HomeFolder() / "gestartet"); }));

    // Changed on disk, it fails its check, and the next status check fetches it again.
    test::WriteFile(folder / "VunFernwartung", tool + "#\n");
    ui.OnMessage("Beim Starten der Fernwartung ist ein Fehler aufgetreten!");
    EXPECT_FALSE(offline.Start());
    // The service still reports version 2, so the new download is due to the failed check and not
    // to a newer version.
    EXPECT_TRUE(CVunFernwartung(settings).Update(false));
    EXPECT_EQ(test::ReadFile(folder / "VunFernwartung"), tool);

    // A newer tool with a signature of other bytes is not taken. The tool it was to replace goes too, with its version
    // and check value, so that nothing is started until a download passes.
    const std::string changed = "#!/bin/sh\ntouch \"$HOME/falsch\"\n";
    service.Answer("/fernwartung/get_fernwartung_app", changed);
    // Version and checksum fit the new script; only the signature belongs to the old one, so it
    // alone must cause the refusal.
    service.Answer("/fernwartung/get_fernwartung_status", Status(3, changed, publisher.Sign(tool)));
    ui.OnMessage("Beim Aktualisieren der Fernwartung ist ein Fehler aufgetreten!");
    EXPECT_FALSE(CVunFernwartung(settings).Run());
    EXPECT_FALSE(fs::exists(folder / "VunFernwartung"));
    EXPECT_FALSE(fs::exists(folder / "VunFernwartung.download"));
    const os::IniFile ini(folder / "VunFernwartung.ini");
    // The fallback values tell an entry that was reset from one that is absent: the version must
    // be there but empty, and the time stamp must be there and zero.
    EXPECT_EQ(ini.Get("Fernwartung", "Version").value_or("missing"), "");
    EXPECT_EQ(ini.GetInt("Fernwartung", "Zeitstempel", -1), 0);
    EXPECT_FALSE(fs::exists(os::HomeFolder() / "falsch"));
}

TEST_F(OnlineTest, WithoutThePublishersKeyNoMaintenanceToolIsFetchedOrRun) {
    const LocalService service;
    const Publisher publisher;
    const std::string tool = "#!/bin/sh\ntouch \"$HOME/gestartet\"\n";
    service.Answer("/fernwartung/get_fernwartung_app", tool);
    service.Answer("/fernwartung/get_fernwartung_status", Status(2, tool, publisher.Sign(tool)));
    ui.OnMessage("Beim Starten der Fernwartung ist ein Fehler aufgetreten!");
    // The service offers a tool with a matching checksum and signature, but the settings name no
    // publisher. The run has to fail before the first request, which the empty log confirms.
    EXPECT_FALSE(CVunFernwartung({.maintenanceHost = service.Host(), .maintenanceModulus = kModulus}).Run());
    EXPECT_EQ(service.Requests(), "");

    // The first use without a network: nothing to start.
    ui.OnMessage("Beim Starten der Fernwartung ist ein Fehler aufgetreten!");
    EXPECT_FALSE(
        CVunFernwartung({.maintenanceModulus = kModulus, .maintenancePublisher = publisher.PublicKey()}).Run());
}

}  // namespace
