object SaveOptionForm: TSaveOptionForm
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  Caption = 'ﾌｧｲﾙ保存のﾌﾟﾛﾊﾟﾃｨ'
  ClientWidth = 172
  ClientHeight = 237
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  OnShow = FormShow
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 156
    Height = 73
    TabOrder = 0
    object Label1: TLabel
      Left = 10
      Top = 10
      Caption = 'JPEGの圧縮率'
    end
    object Label2: TLabel
      Left = 70
      Top = 40
      Caption = '%'
    end
    object MaskEdit1: TMaskEdit
      Left = 10
      Top = 36
      Width = 36
      Height = 20
      EditMask = '!99;1;_'
      MaxLength = 2
      TabOrder = 0
      Text = '70'
    end
    object UpDown1: TUpDown
      Left = 46
      Top = 36
      Width = 15
      Height = 20
      Associate = MaskEdit1
      Min = 1
      Max = 99
      Position = 70
      TabOrder = 1
      Wrap = False
    end
  end
  object Panel2: TPanel
    Left = 8
    Top = 89
    Width = 156
    Height = 105
    TabOrder = 1
    object Label3: TLabel
      Left = 10
      Top = 10
      Caption = 'アイコンのサイズ'
    end
    object RadioButton1: TRadioButton
      Left = 18
      Top = 32
      Width = 120
      Height = 17
      Caption = '16×16 ﾋﾟｸｾﾙ'
      TabOrder = 0
    end
    object RadioButton2: TRadioButton
      Left = 18
      Top = 54
      Width = 120
      Height = 17
      Caption = '32×32 ﾋﾟｸｾﾙ'
      Checked = True
      TabOrder = 1
      TabStop = True
    end
    object RadioButton3: TRadioButton
      Left = 18
      Top = 76
      Width = 120
      Height = 17
      Caption = '48×48 ﾋﾟｸｾﾙ'
      TabOrder = 2
    end
  end
  object Button1: TButton
    Left = 8
    Top = 204
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 2
  end
  object Button2: TButton
    Left = 89
    Top = 204
    Width = 75
    Height = 25
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 3
  end
end
