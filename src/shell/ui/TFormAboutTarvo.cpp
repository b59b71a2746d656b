/*
 * Builds the fixed-size about dialog: logo, enlarged bold title, version line, the maker's text
 * (selectable so it can be copied) and a default OK button, stacked and centred. RigaVersione
 * formats the version shown.
 */
#include "shell/ui/TFormAboutTarvo.h"

#include "shell/ui/Icone.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TestoQt.h"

#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#ifndef CUSTOS_VERSIONE
#define CUSTOS_VERSIONE ""
#endif

namespace custos::ui {

QString TFormAboutTarvo::RigaVersione(const QString& prodotto, const QString& versione) {
    if (prodotto.isEmpty() || versione.isEmpty()) {
        return {};
    }
    QStringList parti = versione.split(QLatin1Char('.'));
    if (parti.size() > 3) {
        parti.removeLast();
    }
    return prodotto + QStringLiteral(" (") + parti.join(QLatin1Char('.')) + QStringLiteral(") ");
}

TFormAboutTarvo::TFormAboutTarvo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormAboutTarvo"));
    // The filter is installed before the dialog is shown, so the fit happens at its first Show.
    AdattaAlloSchermo(this);
    setWindowTitle(QStringLiteral("Informazioni sul programma"));
    auto* logo = new QLabel(this);
    logo->setPixmap(IconaProgramma().pixmap(48, 48));
    auto* titolo = new QLabel(QStringLiteral("Tarvo Custos"), this);
    titolo->setObjectName(QStringLiteral("ProductName"));
    QFont f = titolo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titolo->setFont(f);
    auto* versione =
        new QLabel(RigaVersione(QStringLiteral("Custos"), QString::fromLatin1(CUSTOS_VERSIONE)), this);
    versione->setObjectName(QStringLiteral("Version"));
    auto* produttore = new QLabel(QStringLiteral("Tarvo\nhttps://www.custos.example\nassistenza@custos.example"), this);
    produttore->setObjectName(QStringLiteral("Produttore"));
    produttore->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* l = new QVBoxLayout(this);
    l->addWidget(logo, 0, Qt::AlignHCenter);
    l->addWidget(titolo, 0, Qt::AlignHCenter);
    l->addWidget(versione, 0, Qt::AlignHCenter);
    l->addWidget(produttore, 0, Qt::AlignHCenter);
    l->addWidget(ok, 0, Qt::AlignHCenter);
    // A spacer LarghezzaTitolo pixels wide sets the dialog's least width; without it, the
    // fixed-size layout would size the dialog to its narrow column of labels.
    l->addSpacerItem(new QSpacerItem(LarghezzaTitolo(*this), 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    l->setSizeConstraint(QLayout::SetFixedSize); // dialog border: not resizable
}

} // namespace custos::ui
