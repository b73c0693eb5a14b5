// OZ isolation: on a range of pages, every OZ that has run into its position text moves to the start of its line and
// the text behind it moves right; lines without an OZ move right as a whole. The format's ranges follow the text.
#pragma once

#include <array>
#include <functional>

#include "base/chain.h"
#include "base/masks/reg_exp.h"

class CScanDoc;
class ScanView;
struct ScanLineRecord;

struct OzIsolationSettings {
    static constexpr int kMaxShift = 255;

    int shift = 10;  // columns
    int firstPage = 1;
    int lastPage = 0;
    bool askAtEveryOz = false;
};

// Empty when the pages are a range of the document; else what the dialog shows.
chain CheckOzIsolationPages(const OzIsolationSettings& settings, int pageCount);

class CScanOzFreiStellen {
public:
    static constexpr int kPatterns = 7;
    // Edits the settings; false for Cancel.
    using Dialog = std::function<bool(OzIsolationSettings&)>;

    explicit CScanOzFreiStellen(ScanView& view);
    ~CScanOzFreiStellen();

    // True when lines moved and the format was adjusted. Lines may have changed in the store also when it gives false:
    // see LinesChanged.
    bool Run(const Dialog& dialog);
    bool LinesChanged() const { return m_moved > 0; }

    // The column in which the OZ that starts the line ends; 0 when a mark cut it away, kNoOz, or kCancel.
    static constexpr int kNoOz = -1;
    static constexpr int kCancel = -2;
    int FindOzEnd(const ScanLineRecord& line);

private:
    enum class Answer { Ask = 0, Accept = 1, Ignore = -1 };

    bool MayGoOn() const;
    bool ProcessPages();
    // False when the user cancelled.
    bool Isolate(ScanLineRecord& line);
    void AdjustFormat();

    ScanView& m_view;
    CScanDoc& m_document;
    OzIsolationSettings m_settings;
    int m_moved = 0;
    int m_tried = 0;
    std::array<VunRegExpHandle, kPatterns> m_patterns;
    std::array<Answer, kPatterns> m_answers{};
};
