// The program's views module as the program loads it: this test links the windows without the
// views, exports its symbols as the program does, and finds the module beside itself.
#include "common/Aiuti.h"
#include "risk/EditorQuestionario.h"
#include "risk/ui/PaginaGrafico.h"
#include "shell/ui/Viste.h"
#include "store/Interazione.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace custos;
using namespace custos::ui;

class TestViste : public QObject {
    Q_OBJECT

private slots:
    void moduleLoadsOnFirstUseAndBuildsTheChart();
};

void TestViste::moduleLoadsOnFirstUseAndBuildsTheChart() {
    InterazioneScriptata i;
    QWidget finestra;
    const Viste& viste = CaricaViste();
    QCOMPARE(&CaricaViste(), &viste);
    QVERIFY(viste.anteprima != nullptr);
    PaginaGrafico* pagina = viste.creaGrafico(i, &finestra);
    QVERIFY(pagina != nullptr);
    QCOMPARE(pagina->parent(), &finestra);
    QCOMPARE(QString::fromLatin1(pagina->metaObject()->className()), QStringLiteral("custos::ui::GraficoRischio"));
    QVERIFY(pagina->inherits("custos::ui::PaginaGrafico"));
    // The module's chart signals through the page the windows know.
    QSignalSpy ridisegna(pagina, &PaginaGrafico::ridisegnare);
    EditorQuestionario editor(i);
    pagina->ImpostaCartella("/tmp");
    pagina->Disegna(editor);
    auto* mediato = pagina->findChild<QCheckBox*>(QStringLiteral("xGraficoMediato"));
    QVERIFY(mediato != nullptr);
    mediato->toggle();
    QCOMPARE(ridisegna.count(), 1);
}

QTEST_MAIN(TestViste)
#include "test_viste.moc"
