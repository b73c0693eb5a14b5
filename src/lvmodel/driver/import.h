// The receiver's side of an LV import.
#pragma once

#include <filesystem>
#include <memory>

#include "lvmodel/driver/import_registry.h"

class Progress;

// Chooses the driver for a file, pulls the elements out of it and calls one function for each. The objects passed are
// used again for the next element of their kind, so a receiver that keeps one clones it.
class CVunLvImport : public CVunLvImportDriverManagement {
public:
    CVunLvImport(LvImportSetup setup, bool showProgress);
    ~CVunLvImport() override;

    // True when the whole LV was read and accepted. Otherwise the reason has been shown or is in GetMessages().
    bool Import(const std::filesystem::path& path, int slot = LvImportSlot::kNone,
                LvCodePageMode mode = LvCodePageMode::DetectToAnsi, LvTextForm forms = LvTextForm::Ascii);

    void SetShowProgress(bool show) { m_showProgress = show; }

    // These describe the running import and, after it, the last one.
    const LvMessages& GetMessages() const;
    int GetProgress();
    CVunLvImpDriver* GetCurrentDriver() const { return m_driver; }
    int GetCurrentSlot() const { return m_slot; }
    const std::filesystem::path& GetPath() const { return m_path; }

    // Shows the message and stops the driver.
    bool OnError(const LvMessage& message) override;

protected:
    // False from any of these stops the import. Here they accept everything.
    virtual bool OnBegin();
    virtual bool OnHeader(CVunLvHeader& header);
    virtual bool OnGruppe(CVunLvGruppe& group);
    virtual bool OnHinweistext(CVunLvHinweistext& note);
    virtual bool OnAusfBeschreibung(CVunLvAusfBeschreibung& description);
    virtual bool OnPosition(CVunLvPosition& position);
    virtual bool OnZuschlagsPosition(CVunLvZuschlagsPosition& position);
    virtual bool OnUB(CVunLvUB& subDescription);
    // Called exactly once for every file that the driver could open.
    virtual void OnEnd(bool ok);
    // Moves the progress bar; false, with a note in the messages, when the user has pressed Esc.
    virtual bool OnProgress(int percent);

    // The objects that the driver fills. User objects that a receiver hangs on them stay attached.
    CVunLvHeader m_header;
    CVunLvGruppe m_gruppe;
    CVunLvHinweistext m_hinweistext;
    CVunLvAusfBeschreibung m_ausfBeschreibung;
    CVunLvPosition m_position;
    CVunLvZuschlagsPosition m_zuschlagsPosition;
    CVunLvUB m_ub;

private:
    bool ImportFile(int slot, LvCodePageMode mode);
    bool RunLoop();
    bool ReadElement(LvElement element);
    bool Finish(bool ok);
    template <class Step>
    bool Guarded(Step step);

    std::filesystem::path m_path;
    CVunLvImpDriver* m_driver = nullptr;
    int m_slot = LvImportSlot::kNone;
    bool m_showProgress;
    std::unique_ptr<Progress> m_progress;
};
