object ErrForm: TErrForm
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Error !!'
  ClientWidth = 165
  ClientHeight = 78
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clBlack
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  object Label1: TLabel
    Left = 8
    Top = 12
    Width = 4
    Height = 12
  end
  object Button1: TButton
    Left = 56
    Top = 40
    Width = 57
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 0
  end
end
