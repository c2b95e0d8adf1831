object HistgramForm: THistgramForm
  Left = 600
  Top = 400
  BorderIcons = [biSystemMenu]
  BorderStyle = bsToolWindow
  Caption = 'Histgram'
  ClientHeight = 160
  ClientWidth = 244
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  FormStyle = fsStayOnTop
  Position = poDefaultPosOnly
  OnActivate = FormActivate
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  OnDeactivate = FormDeactivate
  OnShow = FormShow
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 244
    Height = 160
    Align = alClient
  end
end
