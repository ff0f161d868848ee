// Printing to a file as a desktop user meets it: on an X server the print
// dialog makes the file name it offers of the page's name, which is the
// topic's, as the exports name their files. A virtual X server of the test's
// own; skips where there is none.
#include "Driver.h"
#include "OutputTesting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTemporaryDir>

class PrintNameTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printToAFileOffersTheTopic_data();
    void printToAFileOffersTheTopic();
};

void PrintNameTest::initTestCase()
{
    if (const std::optional<QString> why = PrivateXServer::Unusable("pdftotext"))
        QSKIP(qPrintable(*why));
}

void PrintNameTest::printToAFileOffersTheTopic_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("offered");
    QTest::newRow("Print With Options, Sine") << "Print With Options..." << "Sine"
                                              << "Trig-Sine.pdf";
    QTest::newRow("Print, Ellipse") << "Print" << "Ellipse"
                                    << "Conic-Ellipse.pdf";
}

void PrintNameTest::printToAFileOffersTheTopic()
{
    QFETCH(QString, entry);
    QFETCH(QString, topic);
    QFETCH(QString, offered);
    if (entry == QLatin1String("Print") && !QPrinterInfo::defaultPrinter().isNull())
        QSKIP("Print sends the page to the default printer here, without a dialog");
    // The dialog offers the file in the home folder.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });
    Driver d;
    FunctionWindow& w = d.w();
    QVERIFY(d.Choose(topic));
    QString suggested;
    DialogDriver driver({{&QPrintDialog::staticMetaObject, [&](QWidget* modal) {
                              auto* printers = modal->findChild<QComboBox*>("printers");
                              const int pdf = printers ? printers->findText("Print to File (PDF)") : -1;
                              if (pdf < 0) {
                                  static_cast<QDialog*>(modal)->reject();
                                  return;
                              }
                              printers->setCurrentIndex(pdf);
                              suggested = modal->findChild<QLineEdit*>("filename")->text();
                              static_cast<QDialog*>(modal)->accept();
                          }}});
    QVERIFY(ClickFileEntry(w, entry));
    QTRY_COMPARE_WITH_TIMEOUT(driver.handled, 1, 5000);
    QCOMPARE(suggested, QDir(home.path()).filePath(offered));
    // Accepted as offered: the page is in that file.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(suggested), 10000);
    const std::optional<QString> text = RunTool("pdftotext", {suggested, "-"});
    QVERIFY(text && text->contains(d.Title()));
}

int main(int argc, char* argv[])
{
    PrivateXServer server("1024x768x24");
    int status = 0;
    {
        QApplication app(argc, argv);
        PrintNameTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "test_print_name_x11.moc"
