#include "framework/ui/spell/spell_dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <vector>

#include "base/messages.h"
#include "framework/spell/spell_session.h"
#include "framework/spell/spell_texts.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/dialogs/file_dialog.h"
#include "framework/ui/dialogs/property_sheet.h"
#include "framework/ui/qt_text.h"
#include "framework/ui/spell/spell_dialog_texts.h"

namespace {

constexpr int kSuggestions = 20;
constexpr int kMaxWord = 256;

QPushButton* Button(TextId text) {
    auto* button = new QPushButton(UiText(text));
    button->setAutoDefault(false);
    return button;
}

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// ---- The options sheet ----

class CSpellStartDlg final : public CVunPropertyPage {
public:
    explicit CSpellStartDlg(CVunSpellSession& session)
        : CVunPropertyPage(SpellUi::StartPage),
          m_fromStart(new QRadioButton(UiText(SpellUi::FromStart))),
          m_fromCursor(new QRadioButton(UiText(SpellUi::FromCursor))),
          m_withDigits(new QCheckBox(UiText(SpellUi::IgnoreWithDigits))),
          m_numeralStart(new QCheckBox(UiText(SpellUi::IgnoreNumeralStart))) {
        auto* start = new QGroupBox(UiText(SpellUi::StartGroup));
        auto* startLayout = new QVBoxLayout(start);
        startLayout->addWidget(m_fromStart);
        startLayout->addWidget(m_fromCursor);
        auto* options = new QGroupBox(UiText(SpellUi::OptionsGroup));
        auto* optionsLayout = new QVBoxLayout(options);
        optionsLayout->addWidget(m_withDigits);
        optionsLayout->addWidget(m_numeralStart);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(start);
        layout->addWidget(options);
        layout->addStretch();
        (session.StartAtCursor() ? m_fromCursor : m_fromStart)->setChecked(true);
        m_withDigits->setChecked(session.GetOptions() & CVunSpellSession::kIgnoreWithDigits);
        m_numeralStart->setChecked(!(session.GetOptions() & CVunSpellSession::kCheckNumeralStart));
    }

    void TakeOver(CVunSpellSession& session) const {
        session.SetStartAtCursor(m_fromCursor->isChecked());
        unsigned bits =
            session.GetOptions() & ~(CVunSpellSession::kIgnoreWithDigits | CVunSpellSession::kCheckNumeralStart);
        if (m_withDigits->isChecked()) {
            bits |= CVunSpellSession::kIgnoreWithDigits;
        }
        if (!m_numeralStart->isChecked()) {
            bits |= CVunSpellSession::kCheckNumeralStart;
        }
        session.SetOptions(bits);
    }

private:
    QRadioButton* m_fromStart;
    QRadioButton* m_fromCursor;
    QCheckBox* m_withDigits;
    QCheckBox* m_numeralStart;
};

class CSpellDictDlg final : public CVunPropertyPage {
public:
    explicit CSpellDictDlg(CVunSpellSession& session)
        : CVunPropertyPage(SpellUi::DictPage),
          m_session(session),
          m_dictionaries(new QComboBox),
          m_word(new QLineEdit),
          m_words(new QListWidget),
          m_add(Button(SpellUi::AddWord)),
          m_change(Button(SpellUi::ChangeWord)),
          m_delete(Button(SpellUi::DeleteWord)) {
        QPushButton* choose = Button(SpellUi::ChooseFile);
        m_word->setMaxLength(kMaxWord);
        auto* grid = new QGridLayout(this);
        grid->addWidget(new CVunLabel(SpellUi::Dictionary, m_dictionaries), 0, 0);
        grid->addWidget(m_dictionaries, 0, 1);
        grid->addWidget(choose, 0, 2);
        grid->addWidget(new CVunLabel(SpellUi::Word, m_word), 1, 0);
        grid->addWidget(m_word, 1, 1);
        grid->addWidget(m_add, 1, 2);
        grid->addWidget(m_words, 2, 1, 3, 1);
        grid->addWidget(m_change, 2, 2);
        grid->addWidget(m_delete, 3, 2);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(4, 1);
        m_words->setMinimumHeight(fontMetrics().height() * 8);

        FillDictionaries();
        FillWords(false);
        if (!m_session.HasUserDict()) {
            for (QWidget* control : std::initializer_list<QWidget*>{m_add, m_change, m_delete, m_word}) {
                control->setEnabled(false);
            }
        }
        connect(m_dictionaries, &QComboBox::activated, this, [this](int index) { OnSelectDictionary(index); });
        connect(choose, &QPushButton::clicked, this, [this] { OnChooseFile(); });
        connect(m_word, &QLineEdit::textEdited, this, [this] { OnWordEdited(); });
        connect(m_words, &QListWidget::currentRowChanged, this, [this] { OnSelectWord(); });
        connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
        connect(m_change, &QPushButton::clicked, this, [this] { OnChange(); });
        connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    }

private:
    // Registered dictionaries that exist, then the current one when it is none of them. Paths stay as they are.
    void FillDictionaries() {
        const QSignalBlocker blocker(m_dictionaries);
        m_dictionaries->clear();
        std::error_code error;
        for (const auto& path : CVunSpellSession::GetRegisteredDicts()) {
            if (std::filesystem::exists(path, error)) {
                m_dictionaries->addItem(PathToQString(path), QString::fromStdString(path.string()));
            }
        }
        const auto& current = m_session.UserDictPath();
        if (!current.empty()) {
            const QString key = QString::fromStdString(current.string());
            int index = m_dictionaries->findData(key);
            if (index < 0) {
                m_dictionaries->addItem(PathToQString(current), key);
                index = m_dictionaries->count() - 1;
            }
            m_dictionaries->setCurrentIndex(index);
        }
    }

    void FillWords(bool keepSelection) {
        const WaitCursor wait;
        const int previous = keepSelection ? m_words->currentRow() : 0;
        const QSignalBlocker blocker(m_words);
        m_words->clear();
        for (const chain& word : m_session.GetUserDictWords()) {
            if (!word.IsEmpty()) {
                m_words->addItem(ToQString(word));
            }
        }
        if (m_words->count() == 0) {
            m_add->setEnabled(false);
            m_change->setEnabled(false);
            m_delete->setEnabled(false);
            m_word->clear();
            return;
        }
        m_words->setCurrentRow(std::clamp(previous, 0, m_words->count() - 1));
        m_word->setText(m_words->currentItem()->text());
        m_add->setEnabled(true);
        m_delete->setEnabled(true);
        m_change->setEnabled(false);
    }

    void SelectDictionary(const std::filesystem::path& path) {
        m_word->setEnabled(true);
        if (m_session.SelectUserDict(path)) {
            FillDictionaries();
            FillWords(false);
        } else {
            m_word->setEnabled(false);
            m_add->setEnabled(false);
        }
    }

    void OnSelectDictionary(int index) { SelectDictionary(m_dictionaries->itemData(index).toString().toStdString()); }

    void OnChooseFile() {
        CVunFileDialog dialog(CVunFileDialog::Kind::Open, "dic", "*.dic", VunResText(SpellUi::ChooseFilter), this);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setWindowTitle(UiText(SpellUi::ChooseTitle));
        if (dialog.DoModal() && dialog.GetPathName() != m_session.UserDictPath()) {
            SelectDictionary(dialog.GetPathName());
        }
        FillWords(true);
    }

    void OnWordEdited() {
        const bool hasText = !m_word->text().isEmpty() && m_session.HasUserDict();
        m_add->setEnabled(hasText);
        m_change->setEnabled(hasText && m_session.GetUserDictSize() > 0);
        m_delete->setEnabled(hasText && m_session.GetUserDictSize() > 0);
    }

    void OnSelectWord() {
        const QListWidgetItem* item = m_words->currentItem();
        m_word->setText(item ? item->text() : QString());
        m_add->setEnabled(true);
        m_delete->setEnabled(true);
        m_change->setEnabled(false);
    }

    void OnAdd() {
        const QString word = m_word->text();
        if (!m_session.AddWord(ToChain(word))) {
            return;
        }
        const auto found = m_words->findItems(word, Qt::MatchExactly);
        if (found.isEmpty()) {
            m_words->addItem(word);
            m_words->setCurrentRow(m_words->count() - 1);
        }
        m_delete->setEnabled(true);
    }

    void OnChange() {
        m_change->setEnabled(false);
        QListWidgetItem* item = m_words->currentItem();
        const QString word = m_word->text();
        if (!item || item->text() == word) {
            return;
        }
        if (m_session.DeleteWord(ToChain(item->text())) && m_session.AddWord(ToChain(word))) {
            item->setText(word);
            m_words->setCurrentItem(item);
        }
    }

    // Deletes the typed word, and from the list its own entry.
    void OnDelete() {
        const QString word = m_word->text();
        if (!m_session.DeleteWord(ToChain(word))) {
            return;
        }
        m_word->clear();
        const auto found = m_words->findItems(word, Qt::MatchExactly);
        if (!found.isEmpty()) {
            const int row = m_words->row(found.front());
            delete m_words->takeItem(row);
            if (m_words->count() > 0) {
                m_words->setCurrentRow(std::min(row, m_words->count() - 1));
            }
        }
        if (m_words->count() == 0) {
            m_add->setEnabled(false);
            m_change->setEnabled(false);
            m_delete->setEnabled(false);
        } else if (const QListWidgetItem* item = m_words->currentItem()) {
            m_word->setText(item->text());
        }
    }

    CVunSpellSession& m_session;
    QComboBox* m_dictionaries;
    QLineEdit* m_word;
    QListWidget* m_words;
    QPushButton* m_add;
    QPushButton* m_change;
    QPushButton* m_delete;
};

class CSpellInfoDlg final : public CVunPropertyPage {
public:
    explicit CSpellInfoDlg(const CVunSpellSession& session) : CVunPropertyPage(SpellUi::InfoPage) {
        const CVunSpellSession::Version version = CVunSpellSession::GetVersion();
        auto* form = new QFormLayout(this);
        const auto row = [form](TextId label, const QString& value) {
            auto* text = new QLineEdit(value);
            text->setReadOnly(true);
            form->addRow(new CVunLabel(label, text), text);
        };
        row(SpellUi::Language,
            UiText(session.Language() == CVunSpellSession::kGerman ? SpellUi::German : SpellUi::Other));
        row(SpellUi::Vendor, QString::number(version.vendor));
        row(SpellUi::Version, QString::asprintf("%d.%02d", version.major, version.minor));
        row(SpellUi::MainDictionary, PathToQString(session.MainDictionaryPath()));
        row(SpellUi::Engine, PathToQString(session.EnginePath()));
    }
};

class CSpellStartSheet final : public CVunPropertySheet {
public:
    explicit CSpellStartSheet(CVunSpellSession& session, QWidget* owner)
        : CVunPropertySheet(UiText(SpellUi::SheetCaption), owner, 0, kOkCancel | QDialogButtonBox::Apply),
          m_start(AddPage(new CSpellStartDlg(session))) {
        AddPage(new CSpellDictDlg(session));
        AddPage(new CSpellInfoDlg(session));
        // Applied options are kept also when the sheet is cancelled.
        QObject::connect(Buttons().button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this, &session] {
            m_start->TakeOver(session);
            session.SetOptionsChanged(true);
        });
    }

    CSpellStartDlg& Start() const { return *m_start; }

private:
    CSpellStartDlg* m_start;
};

// ---- The correction dialog ----

class CSpellCorrectDlg final : public CVunDialog {
public:
    CSpellCorrectDlg(CVunSpellSession& session, QWidget* owner)
        : CVunDialog(SpellUi::CorrectCaption, owner, QDialogButtonBox::NoButton),
          m_session(session),
          m_word(new QLineEdit),
          m_replacement(new QComboBox),
          m_ignore(new QCheckBox(UiText(SpellUi::DontShowAgain))),
          m_always(new QCheckBox(UiText(SpellUi::ReplaceAlways))),
          m_add(Button(SpellUi::Add)) {
        setObjectName("CSpellCorrectDlg");
        m_word->setReadOnly(true);
        m_word->setObjectName("word");
        m_replacement->setEditable(true);
        m_replacement->setCompleter(nullptr);
        m_replacement->setInsertPolicy(QComboBox::NoInsert);
        m_replacement->setObjectName("replacement");
        m_replacement->installEventFilter(this);
        m_replacement->lineEdit()->installEventFilter(this);
        auto* form = new QFormLayout;
        form->addRow(new CVunLabel(SpellUi::UnknownWord, m_word), m_word);
        form->addRow(new CVunLabel(SpellUi::ReplaceBy, m_replacement), m_replacement);
        form->addRow(QString(), m_ignore);
        form->addRow(QString(), m_always);
        Body().addLayout(form);

        QPushButton* replace = Button(SpellUi::Replace);
        QPushButton* skip = Button(SpellUi::Skip);
        QPushButton* cancel = Button(SpellUi::Cancel);
        Buttons().addButton(m_add, QDialogButtonBox::ActionRole);
        Buttons().addButton(replace, QDialogButtonBox::ActionRole);
        Buttons().addButton(skip, QDialogButtonBox::ActionRole);
        Buttons().addButton(cancel, QDialogButtonBox::RejectRole);
        Buttons().addButton(QDialogButtonBox::Help);
        m_add->setDefault(true);
        m_add->setEnabled(m_session.HasUserDict());
        connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
        connect(replace, &QPushButton::clicked, this, [this] { OnReplace(); });
        connect(skip, &QPushButton::clicked, this, [this] { OnSkip(); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    }

protected:
    void OnInitDialog() override {
        QTimer::singleShot(0, this, [this] { FindNext(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && m_replacement->currentText().isEmpty()) {
            m_replacement->setEditText(ToQString(m_session.GetCurrentWord()));
        }
        return CVunDialog::eventFilter(watched, event);
    }

private:
    void FindNext() {
        m_ignore->setChecked(false);
        m_always->setChecked(false);
        int exhausted = 0;
        {
            const WaitCursor wait;
            exhausted = m_session.CheckNext();
        }
        if (exhausted) {
            done(Accepted);
            return;
        }
        const chain& word = m_session.GetCurrentWord();
        m_word->setText(ToQString(word));
        m_replacement->clear();
        std::vector<chain> suggestions(kSuggestions);
        m_session.Suggest(suggestions);
        if (!suggestions.front().IsEmpty()) {
            for (std::size_t i = 0; i < suggestions.size(); ++i) {
                m_replacement->addItem(ToQString(suggestions[i]));
                if (i + 1 < suggestions.size() && suggestions[i] == suggestions[i + 1]) {
                    break;
                }
            }
        }
        m_replacement->addItem(ToQString(word));
        m_replacement->setCurrentIndex(suggestions.front().IsEmpty() ? -1 : 0);
        if (suggestions.front().IsEmpty()) {
            m_replacement->setEditText({});
        }
    }

    void OnAdd() {
        if (!m_session.GetCurrentWord().IsEmpty()) {
            m_session.AddWord(m_session.GetCurrentWord());
        }
        FindNext();
    }

    void OnSkip() {
        if (m_ignore->isChecked()) {
            m_session.AddToSessionList(CVunSpellSession::kIgnoreList, m_session.GetCurrentWord());
        }
        FindNext();
    }

    void OnReplace() {
        const chain replacement = ToChain(m_replacement->currentText());
        const chain word = m_session.GetCurrentWord();
        const int length = m_session.WordLength();
        if (m_session.DoReplaceWord(replacement, m_session.Shift() + m_session.Position(), length)) {
            m_session.AddShift(static_cast<int>(std::string_view(replacement).size()) - length);
        }
        if (m_always->isChecked()) {
            m_session.AddToSessionList(CVunSpellSession::kReplaceList, word, replacement);
        }
        if (!replacement.IsEmpty() && m_session.VerifyWord(replacement) > 0 && m_session.HasUserDict() &&
            VunMsgYesNo(SpellMsg::AddReplacement)) {
            m_session.AddWord(replacement);
        }
        FindNext();
    }

    CVunSpellSession& m_session;
    QLineEdit* m_word;
    QComboBox* m_replacement;
    QCheckBox* m_ignore;
    QCheckBox* m_always;
    QPushButton* m_add;
};

}  // namespace

bool RunSpellOptionsDialog(CVunSpellSession& session, QWidget* owner) {
    if (!session.IsLoaded()) {
        return false;
    }
    session.LoadOptions();
    for (;;) {
        CSpellStartSheet sheet(session, owner);
        if (!sheet.DoModal()) {
            if (session.OptionsChanged()) {
                session.SaveOptions();
                session.SetOptionsChanged(false);
            }
            return false;
        }
        sheet.Start().TakeOver(session);
        session.SaveOptions();
        session.SetOptionsChanged(false);
        if (session.HasUserDict() || VunMsgYesNo(SpellMsg::StartWithoutDictionary)) {
            return true;
        }
    }
}

bool RunSpellCorrectDialog(CVunSpellSession& session, QWidget* owner) {
    CSpellCorrectDlg dialog(session, owner);
    return dialog.DoModal();
}
