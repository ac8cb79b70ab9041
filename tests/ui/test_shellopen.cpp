/*
 * Checks how text is encoded for addresses and which address is handed to the desktop for web
 * pages, files, e-mail and the manual. Nothing is really opened: an OpenedUrls object replaces the
 * opener for the length of a test, records each address and decides the answer. It has to exist
 * before the call under test, because GoUrl, ShowEmail and openManual all end in that opener.
 */
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "ui/manual.h"
#include "ui/shellopen.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUrlQuery>

using namespace kelvara;

namespace {
// Catches the addresses GoUrl hands to the desktop while it lives.
class OpenedUrls {
public:
    // The lambda keeps a pointer to this object, so the object must stay where it is until the
    // destructor puts the previous opener back. accept plays the desktop's answer, taken or
    // refused.
    explicit OpenedUrls(bool accept = true) {
        previous_ = ui::setUrlOpener([this, accept](const QUrl& url) {
            urls.append(url);
            return accept;
        });
    }
    ~OpenedUrls() { ui::setUrlOpener(std::move(previous_)); }
    QList<QUrl> urls;

private:
    ui::UrlOpener previous_;
};
} // namespace

class ShellOpenTest : public QObject {
    Q_OBJECT
private slots:
    void urlEncode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("noPlus");
        QTest::addColumn<QString>("encoded");
        // Form encoding writes a blank as a plus; with noPlus set it becomes %20, and a real plus
        // is %2B either way.
        QTest::newRow("blank to plus") << "Tech Support" << false << "Tech+Support";
        QTest::newRow("no-plus blank") << "Tech Support" << true << "Tech%20Support";
        QTest::newRow("full stop") << "." << false << "%2E";
        QTest::newRow("line feed") << "\n" << false << "%0A";
        QTest::newRow("plus sign") << "+" << false << "%2B";
        QTest::newRow("letters and digits") << "AZaz09" << false << "AZaz09";
        QTest::newRow("e-mail address") << "a@b.c" << false << "a%40b%2Ec";
        QTest::newRow("percent and ampersand") << "5%&" << false << "5%25%26";
        // Text that fits code page 1252 is encoded by its single bytes there, so é gives E9 and €
        // gives 80. The next row does not fit, and Ω falls back to its two UTF-8 bytes, CE and A9.
        QTest::newRow("code page 1252 upper half") << QString::fromUtf8("é€") << false << "%E9%80";
        QTest::newRow("outside code page 1252") << QString::fromUtf8("Ω") << false << "%CE%A9";
        QTest::newRow("empty") << "" << false << "";
    }
    void urlEncode() {
        QFETCH(QString, text);
        QFETCH(bool, noPlus);
        QFETCH(QString, encoded);
        QCOMPARE(ui::UrlEncode(text, noPlus), encoded);
    }

    void emptyAddressOpensNothing() {
        OpenedUrls opened;
        QCOMPARE(ui::GoUrl(QString()), -1);
        QVERIFY(opened.urls.isEmpty());
    }

    void addressKinds_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("web") << "https://www.kelvara.example/help"
                             << QUrl("https://www.kelvara.example/help");
        // Parsed as a web address, everything after the # would be cut off as a fragment. As a
        // local file the # stays part of the name, and so do the blanks.
        QTest::newRow("absolute file with hash")
            << "/home/anna/my #1 manual.pdf" << QUrl::fromLocalFile("/home/anna/my #1 manual.pdf");
        QTest::newRow("relative file")
            << "kelvara.pdf" << QUrl::fromLocalFile(QDir("/srv/docs").filePath("kelvara.pdf"));
    }
    void addressKinds() {
        QFETCH(QString, address);
        QFETCH(QUrl, url);
        OpenedUrls opened;
        QCOMPARE(ui::GoUrl(address, "OPEN", "/srv/docs"), 1);
        QCOMPARE(opened.urls, QList<QUrl>{url});
    }

    void resultOfTheDesktop() {
        OpenedUrls refused(false);
        QCOMPARE(ui::GoUrl("https://www.kelvara.example/"), 0);
        QCOMPARE(ui::GoUrl("https://www.kelvara.example/", "PRINT"), 0);
        // Two calls but one recorded address: the PRINT action returns 0 without reaching the
        // opener, while the plain call returns 0 because the opener refused.
        QCOMPARE(refused.urls.size(), 1);
    }

    void showEmail_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("encodedQuery");
        QTest::newRow("support subject, empty body") << "Kelvara Tech Support"
                                                     << ""
                                                     << "Subject=Kelvara%20Tech%20Support&Body=";
        // An unencoded ampersand would end the subject early and start a new query item. With %26
        // for it, %2B for the plus and %0A for the line feed, both texts survive.
        QTest::newRow("plus and ampersand kept apart")
            << "1+1 & more"
            << "line one\nline two"
            << "Subject=1%2B1%20%26%20more&Body=line%20one%0Aline%20two";
    }
    void showEmail() {
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QString, encodedQuery);
        OpenedUrls opened;
        QCOMPARE(ui::ShowEmail("support@kelvara.example", subject, body), 1);
        QCOMPARE(opened.urls.size(), 1);
        const QUrl url = opened.urls.first();
        QCOMPARE(url.scheme(), QString("mailto"));
        QCOMPARE(url.path(), QString("support@kelvara.example"));
        QCOMPARE(url.query(QUrl::FullyEncoded), encodedQuery);
        const QUrlQuery query(url);
        // Decoding has to give the original text back. QUrlQuery leaves a plus as a plus, so
        // blanks written that way would fail here.
        QCOMPARE(query.queryItemValue("Subject", QUrl::FullyDecoded), subject);
        QCOMPARE(query.queryItemValue("Body", QUrl::FullyDecoded), body);
    }

    void manualIsWrittenAndOpened() {
        test::ScratchDir home;
        OpenedUrls opened;
        ui::openManual(home.path());
        const QString path = home.file("kelvara.pdf");
        QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        // The checks above need no outside tool and have run by now, so just the text comparison
        // is skipped.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext is not installed");
        QProcess text;
        text.start("pdftotext", {path, "-"});
        QVERIFY(text.waitForFinished());
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        for (const char* words : {"Kelvara Users Manual", "Start A New Hunt", "Rebuild Index Files",
                                  "Save, Hunt is Over", "Delete Hunts"})
            QVERIFY2(content.contains(words), words);
    }

    void manualFallsBackToTheTemporaryFolder() {
        OpenedUrls opened;
        // The manual cannot be written into a folder that does not exist, so it has to land in the
        // temporary folder and be opened from there.
        ui::openManual("/nonexistent/kelvara-home");
        QCOMPARE(opened.urls,
                 QList<QUrl>{QUrl::fromLocalFile(QDir(QDir::tempPath()).filePath("kelvara.pdf"))});
    }
};

KELVARA_TEST(ShellOpenTest);
#include "test_shellopen.moc"
