#include "startup/Oproge.h"

#include "General/TForm1.h"

#include <QFile>

using startup::CloseButtonFaces;
using vcl::Handler;

namespace {

// The lines of a text built into the program; the line break that ends the last line opens
// no further line.
QStringList ResourceLines(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// "Разработчик: name" gives the name; the caption stands in the layout.
QString AfterCaption(const QString& line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    return (colon < 0 ? line : line.mid(colon + 1)).trimmed();
}

}  // namespace

TForm4::TForm4(QWidget* parent) : vcl::TForm(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setupUi(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    startup::CentreOnScreen(this);
    LoadTexts();
    closeFaces_.Attach(this, SpeedButton1);

    SpeedButton1->OnClick = Handler(this, &TForm4::SpeedButton1Click);
    Created();
}

TForm4::~TForm4()
{
    if (Form4 == this) Form4 = nullptr;
}

void TForm4::LoadTexts()
{
    Memo1->SetLines(ResourceLines(QStringLiteral(":/about/description.txt")));
    const QStringList contact = ResourceLines(QStringLiteral(":/about/contact.txt"));
    Label2->SetCaption(contact.value(0).trimmed());
    Label4->SetCaption(AfterCaption(contact.value(1)));
    Label6->SetCaption(AfterCaption(contact.value(2)));
}

void TForm4::SpeedButton1Click(vcl::TObject*)
{
    closeFaces_.Show(SpeedButton1, CloseButtonFaces::Up);
    Close();
}
