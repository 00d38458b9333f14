#pragma once

#include <QObject>

#include <memory>

class QMainWindow;

namespace qalvor {

class AppContext;

// Owns the program's top-level windows and hands over from one to the next.
class Shell : public QObject {
    Q_OBJECT
public:
    explicit Shell(AppContext &context, QObject *parent = nullptr);
    ~Shell() override;
    void start();

private:
    AppContext &m_context;
    std::unique_ptr<QMainWindow> m_window;
};

} // namespace qalvor
