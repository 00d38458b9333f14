#include "administration/widgets/partnerstab.h"

#include "administration/administrationtexts.h"
#include "administration/partnershares.h"
#include "administration/partnerstorage.h"
#include "administration/widgets/pageparts.h"
#include "core/appcontext.h"
#include "core/yeardatabase.h"
#include "platform/widgets/grid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::administration {

PartnersTab::PartnersTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_grid(new QTableWidget(this))
    , m_used(plainLabel(QStringLiteral("0"), this, QStringLiteral("Label9")))
    , m_free(new QComboBox(this))
{
    setObjectName(QStringLiteral("Picture3"));
    m_grid->setObjectName(QStringLiteral("grd9"));
    m_free->setObjectName(QStringLiteral("Combo2"));

    auto *form = new QFormLayout;
    form->addRow(plainLabel(texts::kUsedShare, this), m_used);
    form->addRow(plainLabel(texts::kFreeShare, this), m_free);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_grid, 1);
}

void PartnersTab::fill()
{
    grid::prepare(m_grid, {QString(), texts::kPartner, texts::kPercent, texts::kPhone},
                  {0, twips(2400), twips(600), twips(1100)});
    const QList<PartnerRecord> partners = listPartners(m_context.year().cont1());
    QStringList shares;
    m_grid->setRowCount(int(partners.size()));
    for (int row = 0; row < partners.size(); ++row) {
        const PartnerRecord &partner = partners.at(row);
        grid::setText(m_grid, row, 0, QString::number(partner.aut));
        grid::setText(m_grid, row, 1, partner.nom);
        grid::setText(m_grid, row, 2, partner.pou);
        grid::setText(m_grid, row, 3, partner.tel);
        shares << partner.pou;
    }
    m_used->setText(usedShare(shares));

    const QSignalBlocker blocker(m_free);
    m_free->clear();
    m_free->addItems(freeShares(m_used->text()));
    m_free->setCurrentIndex(-1);
}

} // namespace qalvor::administration
