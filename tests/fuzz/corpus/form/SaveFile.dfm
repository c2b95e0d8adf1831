object SaveFileForm: TSaveFileForm
  Left = 300
  Top = 200
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'ﾌｧｲﾙの保存'
  ClientWidth = 172
  ClientHeight = 217
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  OnShow = FormShow
  object Label1: TLabel
    Left = 8
    Top = 8
    Caption = 'ﾌｧｲﾙの種類を選んで下さい。'
  end
  object RadioGroup1: TRadioGroup
    Left = 8
    Top = 26
    Width = 156
    Height = 113
    ItemIndex = 0
    Items.Strings = (
      'Bitmap(* .bmp)'
      'JPEG( *.jpg)'
      'TIFF(* .tif)'
      'Icon(*.ico)')
    TabOrder = 0
  end
  object Button1: TButton
    Left = 8
    Top = 150
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
  object Button2: TButton
    Left = 89
    Top = 150
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 2
  end
  object Button3: TButton
    Left = 8
    Top = 184
    Width = 156
    Height = 25
    Hint = 'ﾌｧｲﾙ保存のﾌﾟﾛﾊﾟﾃｨ'
    Caption = 'ﾌﾟﾛﾊﾟﾃｨ(&P)...'
    ParentShowHint = False
    ShowHint = True
    TabOrder = 3
    OnClick = Button3Click
  end
end
