// How views follow the scanned document.
#pragma once

class ScanDocObserver {
public:
    virtual void OnLineChanged(int /*line*/) {}
    // Any line may be different, and so may their number.
    virtual void OnLinesChanged() {}
    // Every line will be recognised anew. OnLinesChanged does not follow.
    virtual void OnFormatChanged() {}
    // The document is empty: back to line 1, column 1.
    virtual void OnContentsDeleted() {}
    // The path, the type or the modified flag.
    virtual void OnStateChanged() {}
    // A load is still running, and its first lines should be painted now.
    virtual void OnFirstLinesLoaded() {}

protected:
    ~ScanDocObserver() = default;
};
