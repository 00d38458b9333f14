#include "administration/widgets/annualreporttab.h"

#include "administration/administrationtexts.h"
#include "administration/widgets/pageparts.h"
#include "classes/classstorage.h"
#include "core/appcontext.h"
#include "core/yeardatabase.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qalvor::administration {

AnnualReportTab::AnnualReportTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_classes(new QComboBox(this))
{
    setObjectName(QStringLiteral("Picture5"));
    m_classes->setObjectName(QStringLiteral("Combo5"));
    auto *form = new QFormLayout;
    form->addRow(plainLabel(texts::kClass, this), m_classes);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
}

void AnnualReportTab::fillClasses()
{
    const QStringList names = classes::activeClassNames(m_context.year().cont1());
    const QSignalBlocker blocker(m_classes);
    m_classes->clear();
    m_classes->addItems(names);
    m_classes->setCurrentIndex(-1);
}

} // namespace qalvor::administration
