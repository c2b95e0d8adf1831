object FramingForm: TFramingForm
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  Caption = '額縁効果'
  ClientWidth = 167
  ClientHeight = 197
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  OnCloseQuery = FormCloseQuery
  OnShow = FormShow
  object Label1: TLabel
    Left = 8
    Top = 8
    Caption = '光の方向 :'
  end
  object RadioGroup1: TRadioGroup
    Left = 8
    Top = 24
    Width = 151
    Height = 61
    ItemIndex = 1
    Items.Strings = (
      '  右からの光  '
      '  左からの光  ')
    TabOrder = 0
  end
  object Label2: TLabel
    Left = 8
    Top = 96
    Caption = '幅 :'
  end
  object Edit1: TEdit
    Left = 8
    Top = 112
    Width = 50
    Height = 20
    TabOrder = 1
    Text = '10'
  end
  object UpDown1: TUpDown
    Left = 58
    Top = 112
    Width = 15
    Height = 20
    Associate = Edit1
    Min = 1
    Max = 1000
    Position = 10
    TabOrder = 2
    Thousands = False
    Wrap = False
  end
  object Label3: TLabel
    Left = 88
    Top = 96
    Caption = 'ｺﾝﾄﾗｽﾄ :'
  end
  object Edit2: TEdit
    Left = 88
    Top = 112
    Width = 50
    Height = 20
    TabOrder = 3
    Text = '200'
  end
  object UpDown2: TUpDown
    Left = 138
    Top = 112
    Width = 15
    Height = 20
    Associate = Edit2
    Min = 105
    Max = 300
    Increment = 5
    Position = 200
    TabOrder = 4
    Thousands = False
    Wrap = False
  end
  object Button1: TButton
    Left = 8
    Top = 160
    Width = 70
    Height = 25
    Caption = 'OK'
    ModalResult = 1
    TabOrder = 5
  end
  object Button2: TButton
    Left = 89
    Top = 160
    Width = 70
    Height = 25
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 6
  end
end
