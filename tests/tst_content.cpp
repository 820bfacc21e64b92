// The result and description pages: every page the program can show or put into the result
// document is there, and its headings read whole in the pane that shows it.

#include "General/EysenckKey.h"
#include "General/Globals.h"
#include "General/KlimovKey.h"
#include "General/TForm1.h"
#include "TestSupport.h"
#include "web/TWebBrowser.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>
#include <map>
#include <memory>

using namespace testsupport;

namespace {

// A page name and the browser pane it is shown in.
using PageTable = std::map<QString, QString>;

QString PageNameOf(const TWebBrowser* browser) { return QFileInfo(TWebBrowser::LocalPathOf(browser->LocationURL())).completeBaseName(); }

bool BreaksBetweenWords(QChar last) { return last.isSpace() || last == u'-' || last == u'\u2014' || last == u'\u2013' || last == u'\u2011'; }

}  // namespace

class TestContent : public QObject, public WindowFixture {
    Q_OBJECT

    // Every page the program can show or insert, asked of the program itself where it names
    // its pages through a table or a function.
    PageTable AllPages()
    {
        PageTable pages;
        for (int first = 1; first <= 5; ++first)
            for (int second = 1; second <= 5; ++second)
                if (first != second) pages[klimov::CodePage(first * 10 + second)] = QStringLiteral("WebBrowser7");

        for (int number = 100; number < 700; ++number) {
            QString name;
            form->HollandCodeName(number, name);
            if (!name.isEmpty()) pages[name] = QStringLiteral("WebBrowser5");
        }
        // The type pages come from the tile menu's items, for each of the six tiles.
        using Item = void (TForm1::*)(TObject*);
        const Item items[] = {&TForm1::N10Click, &TForm1::N12Click, &TForm1::N13Click, &TForm1::N14Click, &TForm1::N15Click, &TForm1::N16Click};
        for (int type = 1; type <= 6; ++type) {
            SelectedHollandType = type;
            for (Item item : items) {
                (form.get()->*item)(nullptr);
                pages[PageNameOf(form->WebBrowser5)] = QStringLiteral("WebBrowser5");
            }
        }

        for (int n = 0; n <= eysenck::ScaleMax; ++n)
            for (int e = 0; e <= eysenck::ScaleMax; ++e) {
                const int np = eysenck::Percent(n), ep = eysenck::Percent(e);
                pages[eysenck::TemperamentPage(np, ep)] = QStringLiteral("WebBrowser2");
                pages[eysenck::DocumentPage(np, ep)] = QStringLiteral("WebBrowser2");
            }
        // The explaining pages of the chart's centre and of the four gauge captions.
        form->Label126MouseMove(form->Label126, 0, 0, 0);
        pages[PageNameOf(form->WebBrowser2)] = QStringLiteral("WebBrowser2");
        form->Label126MouseLeave(form->Label126);
        for (vcl::TLabel* caption : {form->Label87, form->Label88, form->Label89, form->Label90}) {
            form->Label87MouseMove(caption, 0, 0, 0);
            pages[PageNameOf(form->WebBrowser2)] = QStringLiteral("WebBrowser2");
            form->Label87MouseLeave(caption);
        }

        for (int figure = 1; figure <= 5; ++figure)
            for (int rank : {1, 2, 5}) {
                FigureSlots[rank].Figure = figure;
                QString name;
                form->FigurePageName(rank, name);
                pages[name] = QStringLiteral("WebBrowser12");
            }

        pages[QStringLiteral("МОТИВ")] = QStringLiteral("WebBrowser6");
        return pages;
    }

    // The document of a page as its pane lays it out, with the pane's scroll bar taken off.
    std::unique_ptr<QTextDocument> LaidOut(const QString& page, TWebBrowser* pane)
    {
        pane->Navigate(QStringLiteral("file:///") + folder->path() + QStringLiteral("res/") + page + QStringLiteral(".mht"));
        std::unique_ptr<QTextDocument> doc(pane->view()->document()->clone());
        const int bar = pane->view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        doc->setTextWidth(pane->width() - bar);
        doc->documentLayout()->documentSize();
        return doc;
    }

private Q_SLOTS:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void everyPageIsBuilt()
    {
        const PageTable pages = AllPages();
        // 20 + 20 + 36 + 9 + 4 + 15 + 1: every name the program can form, none twice.
        QCOMPARE(int(pages.size()), 105);
        QStringList missing;
        for (const auto& [page, pane] : pages) {
            QVERIFY2(!page.isEmpty(), qPrintable(pane));
            if (!QFileInfo(BuiltFilesDir() + QStringLiteral("res/") + page + QStringLiteral(".mht")).isFile()) missing << page;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
    }

    // A heading that has to break does so between words, never inside one.
    void headingsBreakBetweenWords()
    {
        QStringList broken;
        int headings = 0;
        for (const auto& [page, paneName] : AllPages()) {
            auto* pane = form->findChild<TWebBrowser*>(paneName);
            QVERIFY2(pane, qPrintable(paneName));
            const auto doc = LaidOut(page, pane);
            for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
                if (block.blockFormat().headingLevel() == 0) continue;
                ++headings;
                const QString text = block.text();
                const QTextLayout* layout = block.layout();
                for (int i = 0; i + 1 < layout->lineCount(); ++i) {
                    const QTextLine line = layout->lineAt(i);
                    const int end = line.textStart() + line.textLength();
                    if (end > 0 && !BreaksBetweenWords(text.at(end - 1))) broken << QStringLiteral("%1: %2|%3").arg(page, text.left(end), text.mid(end));
                }
            }
        }
        QVERIFY(headings > 300);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
    }

    // Test 1's page is read in its pane: its heading stays short and the page within three panes.
    void klimovPagesFitTheirPane()
    {
        auto* pane = form->WebBrowser7;
        QStringList tooLong;
        for (int first = 1; first <= 5; ++first)
            for (int second = 1; second <= 5; ++second) {
                if (first == second) continue;
                const QString page = klimov::CodePage(first * 10 + second);
                const auto doc = LaidOut(page, pane);
                const QTextBlock heading = doc->begin();
                QVERIFY2(heading.blockFormat().headingLevel() == 3, qPrintable(page));
                const double height = doc->documentLayout()->documentSize().height();
                if (heading.layout()->lineCount() > 2 || height > 3 * pane->height())
                    tooLong << QStringLiteral("%1: heading %2 lines, page %3 px").arg(page).arg(heading.layout()->lineCount()).arg(height);
            }
        QVERIFY2(tooLong.isEmpty(), qPrintable(tooLong.join(u'\n')));
    }
};

QTEST_MAIN(TestContent)
#include "tst_content.moc"
