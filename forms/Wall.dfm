object WallForm: TWallForm
  Left = 300
  Top = 200
  BorderIcons = [biSystemMenu]
  Caption = 'Wallpaper'
  ClientWidth = 200
  ClientHeight = 250
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  OnClose = FormClose
  OnCreate = FormCreate
  OnShow = FormShow
  object RadioGroup1: TRadioGroup
    Left = 8
    Top = 8
    Width = 105
    Height = 73
    Caption = 'Position'
    ItemIndex = 0
    Items.Strings = (
      'Screen Center'
      'Whole Screen')
    TabOrder = 0
    OnClick = RadioGroup1Click
  end
  object Button1: TButton
    Left = 128
    Top = 16
    Width = 57
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
  object Button2: TButton
    Left = 128
    Top = 56
    Width = 57
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 2
  end
  object Panel1: TPanel
    Left = 0
    Top = 104
    Width = 200
    Height = 146
    Align = alBottom
    TabOrder = 3
    object Image3: TImage
      Left = 1
      Top = 1
      Width = 198
      Height = 144
      Align = alClient
    end
  end
end
