object NewImageForm: TNewImageForm
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  Caption = 'イメージの新規作成'
  ClientWidth = 180
  ClientHeight = 185
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  OnShow = FormShow
  object Label2: TLabel
    Left = 12
    Top = 16
    Width = 72
    Height = 12
    Caption = 'イメージの幅'
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'ＭＳ Ｐ明朝'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label3: TLabel
    Left = 12
    Top = 52
    Width = 84
    Height = 12
    Caption = 'イメージの高さ'
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'ＭＳ Ｐ明朝'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label4: TLabel
    Left = 12
    Top = 96
    Width = 36
    Height = 12
    Caption = '背景色'
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'ＭＳ Ｐ明朝'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Edit1: TEdit
    Left = 104
    Top = 12
    Width = 49
    Height = 20
    TabOrder = 0
    Text = '300'
  end
  object UpDown1: TUpDown
    Left = 153
    Top = 12
    Width = 15
    Height = 20
    Associate = Edit1
    Min = 24
    Max = 5000
    Position = 300
    TabOrder = 1
    Thousands = False
    Wrap = False
  end
  object Edit2: TEdit
    Left = 104
    Top = 48
    Width = 49
    Height = 20
    TabOrder = 2
    Text = '400'
  end
  object UpDown2: TUpDown
    Left = 153
    Top = 48
    Width = 15
    Height = 20
    Associate = Edit2
    Min = 24
    Max = 5000
    Position = 400
    TabOrder = 3
    Thousands = False
    Wrap = False
  end
  object Panel1: TPanel
    Left = 64
    Top = 90
    Width = 57
    Height = 25
    BevelInner = bvLowered
    Color = clWhite
    TabOrder = 4
  end
  object Button3: TButton
    Left = 132
    Top = 90
    Width = 36
    Height = 25
    Caption = '...'
    TabOrder = 5
    OnClick = Button3Click
  end
  object Button1: TButton
    Left = 12
    Top = 144
    Width = 73
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 6
  end
  object Button2: TButton
    Left = 96
    Top = 144
    Width = 73
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 7
  end
end
