#pragma once

namespace qalvor::reports {

class Document;

// Whoever shows a built report to the user: the main window's preview windows in the program, a
// recorder in tests.
class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    virtual void show(const Document &document) = 0;
};

} // namespace qalvor::reports
