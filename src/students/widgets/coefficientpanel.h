#pragma once

#include "students/coefficienttable.h"

#include <QElapsedTimer>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qalvor {

class AppContext;

// The coefficient and appreciation table of the year in its panel: the weights, the six ranges with
// their appreciations, the defaults and the save, which recomputes every stored average and shows its
// progress in the strip at the panel's foot.
class CoefficientPanel : public QWidget {
    Q_OBJECT
public:
    CoefficientPanel(AppContext &context, QWidget *parent);

    // Shows the stored table in the boxes and its weights in the weight labels.
    void loadStored();
    // The four weight labels of the marks tab, which this panel keeps up to date.
    void setWeightLabels(const std::array<QLabel *, 4> &labels);
    students::CoefficientTable boxes() const;

signals:
    // Every step of the recomputation, while the buttons are disabled and nothing is committed yet.
    void progressed(int done, int total);

private:
    void showTable(const students::CoefficientTable &table, bool weightLabels);
    void loadDefaults();
    void save();
    void setButtonsEnabled(bool enabled);
    void showProgress(int done, int total);

    AppContext &m_context;
    std::array<QLineEdit *, 16> m_coff{};
    std::array<QLineEdit *, 12> m_mens{};
    std::array<QLabel *, 4> m_weights{};
    QPushButton *m_save;
    QPushButton *m_defaults;
    QPushButton *m_hide;
    QLabel *m_strip;
    QElapsedTimer m_sinceRepaint;
};

} // namespace qalvor
