#pragma once
// The testing console: respondent data, the test list, the six tests and the result document.

#include "General/Globals.h"
#include "vcl/vcl.h"
#include "web/TWebBrowser.h"

#include "ui_TForm1.h"

#include <array>
#include <vector>

using vcl::TMouseButton;
using vcl::TObject;
using vcl::TShiftState;

class TForm1 : public vcl::TForm, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    vcl::TTimer* Timer1;

    // ---- window frame and test selection ----
    void FitToScreen(vcl::TForm* Form);
    void RoundCorners(QWidget* Control, int Left, int Top, int Right, int Bottom, int CornerWidth, int CornerHeight);
    void Panel2Click(TObject* Sender);
    void N21Click(TObject* Sender);
    void N22Click(TObject* Sender);
    void N31Click(TObject* Sender);
    void N41Click(TObject* Sender);
    void N51Click(TObject* Sender);
    void N8Click(TObject* Sender);

    // ---- respondent data ----
    void FormCreate(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void RememberComboText(vcl::TComboBox* Combo);
    void BitBtn4Click(TObject* Sender);
    void N9Click(TObject* Sender);
    void N5Click(TObject* Sender);
    void FormResize(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
    void N4Click(TObject* Sender);
    void N6Click(TObject* Sender);

    // ---- test runner ----
    void Timer1Timer(TObject* Sender);
    void ShowResultPage(int Kind, const QString& PageName);

    // ---- test 1 ----
    void BitBtn5Click(TObject* Sender);
    void BitBtn6Click(TObject* Sender);
    void Test1StartBeforeOpen();
    void Test1StartAfterRead();
    void Test1AbortSteps();
    void Test1Section();
    void SpeedButton13Click(TObject* Sender);
    void SpeedButton10Click(TObject* Sender);
    void ShowKlimovResult();
    int MaxIndex5(int a, int b, int c, int d, int e);
    void SpeedButton13MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void SpeedButton13MouseLeave(TObject* Sender);
    void SpeedButton13MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SpeedButton13MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // ---- test 6 ----
    void BitBtn19Click(TObject* Sender);
    void BitBtn20Click(TObject* Sender);
    void Test6StartBeforeOpen();
    void Test6StartAfterRead();
    void Test6AbortSteps();
    void Test6Section();
    void Shape23MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void TakeFigure(TObject* Sender);
    void ArrangeFigures();
    void FigurePageName(int Rank, QString& PageName);
    void SpeedButton1Click(TObject* Sender);
    vcl::TImage* FigureImage(int figure) const;

    // ---- test 2 (Test2.cpp) ----
    void BitBtn11Click(TObject* Sender);
    void BitBtn12Click(TObject* Sender);
    void Test2StartBeforeOpen();
    void Test2StartAfterRead();
    void Test2AbortSteps();
    void Test2Section();
    void BitBtn10Click(TObject* Sender);
    void BuildHollandCodes();
    void HollandLetter(int Type, QString& Letter);
    void HollandCodeName(int CodeNumber, QString& Name);
    void DrawHexEdge(int FirstType, int SecondType);
    void DrawHexagon();
    void DrawHollandTriangle(const THollandCode& Code);
    void ListBox1Click(TObject* Sender);
    void n(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void N10Click(TObject* Sender);
    void N12Click(TObject* Sender);
    void N13Click(TObject* Sender);
    void N14Click(TObject* Sender);
    void N15Click(TObject* Sender);
    void N16Click(TObject* Sender);
    void ShowTypePage(const char* Prefix);
    void StartHollandClip();
    vcl::TCheckBox* HollandBox(int i) const;
    vcl::TPopupMenu* PopupMenu1 = nullptr;

    // ---- test 3 (Test3.cpp) ----
    void BitBtn14Click(TObject* Sender);
    void BitBtn15Click(TObject* Sender);
    void Test3StartBeforeOpen();
    void Test3StartAfterRead();
    void Test3AbortSteps();
    void Test3Section();
    void Shape7MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape7MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape7MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Shape7MouseLeave(TObject* Sender);
    void NextEhlersStatement(int Answer);
    // The key: 1 when the answer (1 "ДА", 2 "НЕТ") to the statement (1..41) scores a point, else 0.
    static int EhlersPoint(int Statement, int Answer);
    static constexpr int EhlersLength = 41;

    // ---- test 4 (Test4.cpp) ----
    void BitBtn13Click(TObject* Sender);
    void BitBtn7Click(TObject* Sender);
    void Test4StartBeforeOpen();
    void Test4StartAfterRead();
    void Test4AbortSteps();
    void Test4Section();
    void Shape18MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape18MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape21MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Shape21MouseLeave(TObject* Sender);
    void Label126MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Label126MouseLeave(TObject* Sender);
    void Label87MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Label87MouseLeave(TObject* Sender);
    void NextEysenckQuestion(int Answer);
    int EysenckScale(int Scale) const;
    void DrawEysenckChart(int Extraversion, int Neuroticism);
    void ShowTemperamentPage();
    int ExtraversionPercent = 0;
    int NeuroticismPercent = 0;
    // The explaining page the hover shows: 0 none, 1..4 the gauge captions, 5 the centre.
    int HoverItem = 0;
    static constexpr int EysenckLength = 57;

    // ---- test 5 (Test5.cpp) ----
    void BitBtn16Click(TObject* Sender);
    void BitBtn17Click(TObject* Sender);
    void Test5StartBeforeOpen();
    void Test5StartAfterRead();
    void Test5AbortSteps();
    void Test5Section();
    void SpeedButton4Click(TObject* Sender);
    void SpeedButton4MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void SpeedButton4MouseLeave(TObject* Sender);
    void BitBtn18Click(TObject* Sender);
    void ScoreBass();

    // ---- button and check-box looks ----
    void BitBtn1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void BitBtn5Enter(TObject* Sender);
    void BitBtn1MouseLeave(TObject* Sender);
    void BitBtn5Exit(TObject* Sender);
    void CheckBox14MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void CheckBox1Enter(TObject* Sender);
    void CheckBox13MouseLeave(TObject* Sender);
    void CheckBox1Exit(TObject* Sender);

    // ---- result document ----
    void N1Click(TObject* Sender);
    void SaveToWord();
    void WriteBookmarkText(const QString& Bookmark, const QString& Text);
    void InsertBookmarkPage(const QString& Bookmark, const QString& PageName);
    void WriteTestSection(int k);

    // One row of the per-test table.
    struct TestFrame {
        QString fullName;
        vcl::TTabSheet* tab = nullptr;
        vcl::TPanel* header = nullptr;
        vcl::TBitBtn* start = nullptr;
        vcl::TBitBtn* abort = nullptr;
        vcl::TBitBtn* next = nullptr;
        QString itemFile;  // appended to the program folder; empty for test 6
        // The lines of one item, read one after the other, each shown in its control after its prefix.
        struct ItemLine {
            QWidget* control = nullptr;
            QString prefix;
        };
        std::vector<ItemLine> itemLines;
        vcl::TLabel* counter = nullptr;
        QString counterText;
        QWidget* helpBox = nullptr;
        TWebBrowser* helpBrowser = nullptr;
        QWidget* resultBox = nullptr;
        // The test's own steps within the common sequences; null where it has none.
        struct OwnSteps {
            void (TForm1::*startBeforeOpen)() = nullptr;  // before the item file is opened
            void (TForm1::*startAfterRead)() = nullptr;   // after the first items are shown, before the header widens
            void (TForm1::*abort)() = nullptr;            // after the item file is closed, before the header is restored
            void (TForm1::*section)() = nullptr;          // its section of the result document
        } steps;
    };
    const TestFrame& Frame(int k) const { return frames_[k]; }
    std::array<vcl::TPanel*, 7> Headers() const;

    // The common start, finish and abort sequences; each test adds its own steps in its hooks.
    void StartSequence(int k);
    void FinishSequenceBegin(int k);
    void FinishSequenceEnd(int k, bool done);
    void AbortSequence(int k);

private:
    // In a file of its own: the generated setupUi is slow to compile.
    void SetupLayout();
    void BindEvents();
    void BindRespondentAndMenuEvents();
    void BindTestSelectionEvents();
    void BindTest1Events();
    void BindTest2Events();
    void BindTest3Events();
    void BindTest4Events();
    void BindTest5Events();
    void BindTest6Events();
    void BindLookEvents();
    // The steps of BitBtn1Click.
    bool RespondentDataComplete() const;
    void LayOutTestArea();
    void ResetTestProgress();
    void BuildTestTable();
    QString ProgramFolder() const;
    QString PageUrl(const QString& relative) const;

    // Leaves the running state: file closed, stopwatch off, tabs and menus back. The finish
    // goes on to the result; returning to idle makes the test startable again.
    void StopRunning(int k);
    void ReturnToIdle(int k, bool saveEnabled);
    void RestoreHeader(int k);
    // Reads the running test's next item from the item file into its controls.
    void ReadItem(int k);
    void SelectTestFromMenu(int k);
    void RunOwnStep(void (TForm1::*step)());

    // The look of a header is its state; the colours only show it.
    enum class HeaderLook { Inactive, Active, Running };
    void SetHeaderLook(int k, HeaderLook look);

    std::array<TestFrame, 7> frames_;
    std::array<HeaderLook, 7> headerLooks_{};
};

extern TForm1* Form1;
// The companion windows, made at start-up; the main window opens them modally.
extern vcl::TForm* Form4;
extern vcl::TForm* Form5;
