object TimerForm: TTimerForm
  BorderIcons = []
  BorderStyle = bsDialog
  ClientWidth = 242
  ClientHeight = 62
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  Visible = True
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  OnDeactivate = FormDeactivate
  OnShow = FormShow
  object ProgressBar1: TProgressBar
    Left = 8
    Top = 8
    Width = 225
    Height = 17
    Min = 0
    Max = 100
    Step = 5
    TabOrder = 0
  end
  object Button1: TButton
    Left = 88
    Top = 32
    Width = 65
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    TabOrder = 1
    OnClick = Button1Click
  end
end
