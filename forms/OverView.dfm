object OverViewForm: TOverViewForm
  Left = 600
  Top = 104
  BorderIcons = [biSystemMenu]
  BorderStyle = bsToolWindow
  Caption = 'Over View'
  ClientHeight = 110
  ClientWidth = 110
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  FormStyle = fsStayOnTop
  Position = poDefault
  OnActivate = FormActivate
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  OnDeactivate = FormDeactivate
  OnShow = FormShow
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 110
    Height = 110
    Align = alClient
    TabOrder = 0
    OnMouseDown = Panel1MouseDown
    object Image1: TImage
      Left = 5
      Top = 5
      Width = 100
      Height = 100
      OnMouseDown = Image1MouseDown
    end
  end
end
