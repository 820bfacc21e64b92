/*
 * Declares widgets that join a Qt base class, through TControlT, with property-style accessors
 * over their own fields. Code calls the accessors, while named layout values enter as variants
 * through applyOwnProperty. Setters of painted values store the value and call update(), which
 * queues a repaint, so paintEvent reads the fields later; setters that forward to a Qt base leave
 * the repaint to Qt. Tab sheets and their page control also call each other: pages are handed over
 * with addPage, and visibility changes are reported through pageVisibilityChanged.
 */
#pragma once
// The standard controls of the layouts, each a Qt widget with the common control interface.

#include "vcl/Control.h"
#include "vcl/Graphics.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace vcl {

enum class TAlignment { taLeftJustify, taCenter, taRightJustify };
enum class TTextLayout { tlTop, tlCenter, tlBottom };
enum class TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public TControlT<QFrame> {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b)
    {
        bevelOuter_ = b;
        // Only queues a paint event, so several property changes made in one handler end in one
        // repaint.
        update();
    }
    bool SingleBorder() const { return singleBorder_; }

protected:
    void paintEvent(QPaintEvent*) override;
    // The result says whether this class took the name; TForm::applyOwnProperty shows the pattern,
    // with false for a name it does not know.
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;

private:
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    TBevelCut bevelInner_ = TBevelCut::bvNone;
    bool singleBorder_ = false;
    TAlignment alignment_ = TAlignment::taCenter;
};

class TLabel : public TControlT<QWidget> {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a)
    {
        alignment_ = a;
        update();
    }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w)
    {
        wordWrap_ = w;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;
    // This helper and the fields below are protected, not private, so that TStaticText, which
    // paints itself, can use the same alignment, layout and wrapping.
    int textFlags() const;

    TAlignment alignment_ = TAlignment::taLeftJustify;
    TTextLayout layout_ = TTextLayout::tlTop;
    bool wordWrap_ = false;
};

// A label with its own background and an optional border.
class TStaticText : public TLabel {
    Q_OBJECT
public:
    explicit TStaticText(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;

private:
    enum class Border { None, Single, Sunken } border_ = Border::None;
};

// A push button with a picture face and a caption.
class TBitBtn : public TControlT<QAbstractButton> {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent = nullptr);
    // Runs Qt's whole press and release cycle, so clicked is emitted as for a mouse click; on a
    // disabled button it does nothing.
    void Click() { click(); }

protected:
    void paintEvent(QPaintEvent*) override;
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;
    // QAbstractButton already emits clicked when the mouse is released over it, so no second click
    // must be made from the release.
    bool clickOnRelease() const override { return false; }
    void lookChanged() override
    {
        // Keeps Qt's own copy of the text in step with the caption. It also lets Qt register the
        // shortcut of an "&" in it: "&Save" gives Alt+S on platforms that use mnemonics.
        setText(Caption());
        update();
    }
    void keyPressEvent(QKeyEvent* e) override;

private:
    QImage glyph_;
};

// A flat or raised button that may stay down, alone or in a group of its parent.
class TSpeedButton : public TControlT<QAbstractButton> {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);
    int GroupIndex() const { return groupIndex_; }
    // Stores the number only: it does not repaint or change which buttons are down.
    void SetGroupIndex(int g) { groupIndex_ = g; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool a) { allowAllUp_ = a; }
    bool Down() const { return down_; }
    void SetDown(bool d);
    bool Flat() const { return flat_; }
    void SetGlyph(const QImage& g)
    {
        // QImage shares its pixels until one side writes, so this copies none, and later drawing
        // into the caller's image leaves the glyph as it was.
        glyph_ = g;
        update();
    }
    void Click() { click(); }

protected:
    void paintEvent(QPaintEvent*) override;
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;
    bool clickOnRelease() const override { return false; }
    // Qt calls this during a click, from the mouse or from Click(), before it emits clicked, so a
    // click handler sees the state as this override left it.
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    // The lasting state, separate from QAbstractButton::isDown(), which is true only while the
    // button is being pressed.
    bool down_ = false;
    bool flat_ = false;
    QImage glyph_;
};

enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TControlT<QWidget> {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr);
    TShapeType Shape() const { return shape_; }
    // Points into the control, so it must not outlive it. A change made through it is announced
    // only by the pen's changed callback, which is empty until setChanged supplies one; the brush
    // works the same way.
    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;

private:
    TShapeType shape_ = TShapeType::stRectangle;
    TPen pen_;
    TBrush brush_;
};

// A picture, drawn stretched or at its size, optionally with one colour see-through;
// its canvas draws into the picture.
class TImage : public TControlT<QWidget> {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    // Writing through this reference runs no code of the class, so it neither resets cache_ nor
    // asks for a repaint.
    QImage& Picture() { return picture_; }
    void SetPicture(const QImage& img);
    // A path relative to the program folder, or absolute.
    bool LoadFromFile(const QString& path);
    TCanvas* Canvas();
    bool Stretch() const { return stretch_; }
    void SetStretch(bool s)
    {
        stretch_ = s;
        update();
    }
    // With Transparent on, pixels of TransparentColor are not drawn (by default the colour of
    // the picture's bottom-left pixel).
    TColor TransparentColor() const;
    void SetTransparentColor(TColor c)
    {
        transparentColor_ = c;
        hasTransparentColor_ = true;
        // The cached image depends on the see-through colour; making it null keeps one prepared
        // for the former colour from being drawn again.
        cache_ = {};
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;
    void lookChanged() override
    {
        cache_ = {};
        update();
    }

private:
    QImage picture_;
    // A null image means that nothing is cached. It is dropped whenever the look or the
    // see-through colour changes, so it must hold only what can be made again from picture_ and
    // the settings.
    QImage cache_;
    // Holds a plain pointer to its target image. Assigning a new image to picture_ keeps the
    // member's address, so a canvas aimed at it stays valid.
    TCanvas canvas_;
    bool stretch_ = false;
    // Tells an explicit choice from the bottom-left default, so that every colour, even the
    // initial white of transparentColor_, can be chosen.
    bool hasTransparentColor_ = false;
    TColor transparentColor_ = clWhite;
};

class TCheckBox : public TControlT<QCheckBox> {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent = nullptr);
    bool Checked() const { return isChecked(); }
    // Emits toggled if the state differs, but not clicked, which Qt keeps for user action and
    // click().
    void SetChecked(bool c) { setChecked(c); }

protected:
    void lookChanged() override { applyLook(); }
    bool clickOnRelease() const override { return false; }

private:
    void applyLook();
};

class TComboBox : public TControlT<QComboBox> {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);
    QString Text() const { return currentText(); }
    void SetText(const QString& t);
    QStringList Items() const;
    // The first item added to an empty combo box becomes the current one unless a placeholder text
    // is set, so Text() can change here too.
    void AddItem(const QString& s) { addItem(s); }

protected:
    void lookChanged() override;
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;
    bool clickOnRelease() const override { return false; }
};

class TListBox : public TControlT<QListWidget> {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);
    QStringList Items() const;
    void AddItem(const QString& s) { addItem(s); }
    // Deletes the items as well, so QListWidgetItem pointers kept from before are no longer valid.
    void Clear() { clear(); }
    // -1 when there is no current row; passing -1 to SetItemIndex likewise leaves none current.
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int i) { setCurrentRow(i); }
    void SetItemHeight(int h);

protected:
    void lookChanged() override { applyLook(); }
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;

private:
    void applyLook();
    int itemHeight_ = 0;
};

class TMemo : public TControlT<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);
    // An empty memo gives one empty string, not an empty list, and a closing line break gives an
    // empty last entry: "a\n" becomes "a" and "".
    QStringList Lines() const { return toPlainText().split('\n'); }
    // Replaces the whole text and drops the undo history. An entry that contains a line break
    // comes back from Lines() as two.
    void SetLines(const QStringList& l) { setPlainText(l.join('\n')); }

protected:
    void lookChanged() override;
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;
    bool clickOnRelease() const override { return false; }
};

// A framed area whose children scroll vertically when they do not fit.
class TScrollBox : public TControlT<QFrame> {
    Q_OBJECT
public:
    explicit TScrollBox(QWidget* parent = nullptr);
    int VertScrollPosition() const { return offset_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    // Qt reports an added child while its constructor may still be running, before it has its
    // final type or geometry, and reports children that are not widgets too.
    void childEvent(QChildEvent*) override;
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;

private:
    void updateRange();
    void scrollTo(int pos);
    QScrollBar* bar_ = nullptr;
    int offset_ = 0;
    bool vertical_ = true;
};

class TPageControl;

class TTabSheet : public TControlT<QWidget> {
    Q_OBJECT
public:
    explicit TTabSheet(QWidget* parent = nullptr);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool v);
    int PageIndex() const;

protected:
    void paintEvent(QPaintEvent*) override;
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;

private:
    bool tabVisible_ = true;
};

// Pages under a tab strip. The strip is blank: pages change only through ActivePage.
class TPageControl : public TControlT<QWidget> {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent = nullptr);
    int PageCount() const { return int(pages_.size()); }
    // Null for an index outside the list, since value() returns a default instead of asserting.
    TTabSheet* Pages(int i) const { return pages_.value(i); }
    TTabSheet* ActivePage() const { return active_; }
    void SetActivePage(TTabSheet* page);
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int w)
    {
        // The width is kept in 16 bits, so the usable range is -32768 to 32767; 40000 would read
        // back as -25536.
        tabWidth_ = std::int16_t(w);
        update();
    }
    int TabHeight() const { return tabHeight_; }
    void pageVisibilityChanged(TTabSheet* page);
    // A page that gets its parent in its constructor reaches childEvent while it is still only a
    // QWidget, when a cast to TTabSheet fails; this call receives it with its real type.
    void addPage(TTabSheet* page);

protected:
    void paintEvent(QPaintEvent*) override;
    void childEvent(QChildEvent*) override;
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;

private:
    // Plain pointers that do not clear themselves: a page that goes away must leave both this list
    // and active_.
    QList<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
    std::int16_t tabWidth_ = 0;
    int tabHeight_ = 30;
};

class TDateTimePicker : public TControlT<QDateTimeEdit> {
    Q_OBJECT
public:
    explicit TDateTimePicker(QWidget* parent = nullptr);
    static inline const QDate MinDate{1900, 1, 1};
    static inline const QDate MaxDate{9998, 12, 31};
    QDateTime DateTime() const { return dateTime(); }
    // Qt ignores an invalid value and moves one outside the widget's range to the nearest limit.
    void SetDateTime(const QDateTime& d) { setDateTime(d); }

protected:
    void lookChanged() override;
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;
    bool clickOnRelease() const override { return false; }
    // Tab leaves the picker as it leaves any control, instead of walking its date sections.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

enum class TGaugeKind { gkHorizontalBar, gkVerticalBar };

class TGauge : public TControlT<QWidget> {
    Q_OBJECT
public:
    explicit TGauge(QWidget* parent = nullptr);
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    int Progress() const { return progress_; }
    void SetMaxValue(int v)
    {
        max_ = v;
        // Fits the progress into the new range: at 80, lowering the maximum to 50 leaves 50, and
        // raising it again does not bring 80 back.
        SetProgress(progress_);
    }
    void SetMinValue(int v)
    {
        // min_ must not exceed max_ when qBound runs. To move from 0..100 to 200..300, set the
        // maximum first; the other order would pass through 200..100.
        min_ = v;
        SetProgress(progress_);
    }
    void SetProgress(int v)
    {
        // Out-of-range values are clamped, not refused: in 0..100, 150 becomes 100 and -5 becomes
        // 0.
        progress_ = qBound(min_, v, max_);
        update();
    }
    int PercentDone() const;
    TGaugeKind Kind() const { return kind_; }
    TColor ForeColor() const { return fore_; }
    void SetForeColor(TColor c)
    {
        fore_ = c;
        update();
    }
    TColor BackColor() const { return back_; }
    void SetBackColor(TColor c)
    {
        back_ = c;
        update();
    }
    bool ShowText() const { return showText_; }
    void SetShowText(bool s)
    {
        showText_ = s;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;
    bool applyOwnProperty(const QByteArray& name, const QVariant& value) override;

private:
    int min_ = 0, max_ = 100, progress_ = 0;
    TGaugeKind kind_ = TGaugeKind::gkHorizontalBar;
    TColor fore_ = clBlack, back_ = clWhite;
    bool showText_ = true;
    bool border_ = true;
};

// Applies a layout value of a picture: a file under the program folder.
QImage LoadPicture(const QString& path);

}  // namespace vcl
