// The plug-in of the engine's part that works with Qt's GUI, loaded when that is first needed.
#include "platform/report/qt_side.h"

#include "platform/os/library.h"

namespace report {

const QtSide* QtSideOfReports() {
    static const QtSide* module = [] {
        static os::Library library;
        if (!library.Load("KavroReportQt.dll")) {
            return static_cast<const QtSide*>(nullptr);
        }
        const auto entry = reinterpret_cast<decltype(&KavroReportQt)>(library.Symbol("KavroReportQt"));
        return entry != nullptr ? entry() : nullptr;
    }();
    return module;
}

}  // namespace report
