#pragma once
// The help window: the program's help page in an embedded browser.

#include "startup/WindowKit.h"
#include "vcl/vcl.h"
#include "web/TWebBrowser.h"

#include "ui_TForm5.h"

class TForm5 : public vcl::TForm, public Ui::TForm5 {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    void FormCreate(vcl::TObject* Sender);
    void SpeedButton1Click(vcl::TObject* Sender);

    startup::CloseButtonFaces::Face CloseFace() const { return closeFaces_.Current(); }

private:
    startup::CloseButtonFaces closeFaces_;
};
