object ReduceForm: TReduceForm
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  Caption = '色数の変更'
  ClientWidth = 248
  ClientHeight = 261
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
    Width = 145
    Height = 13
    Caption = 'ピクセル当たりのビット数'
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'ＭＳ Ｐ明朝'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Panel1: TPanel
    Left = 8
    Top = 24
    Width = 233
    Height = 105
    BevelInner = bvLowered
    TabOrder = 0
    object RadioButton1: TRadioButton
      Left = 8
      Top = 8
      Width = 217
      Height = 17
      Caption = '１ビット  （白黒２値）'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clWindowText
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 0
    end
    object RadioButton2: TRadioButton
      Left = 8
      Top = 32
      Width = 217
      Height = 17
      Caption = '4ビット  （１６色カラー）'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clWindowText
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 1
    end
    object RadioButton3: TRadioButton
      Left = 8
      Top = 56
      Width = 217
      Height = 17
      Caption = '8ビット  （25６色カラー）'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clWindowText
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 2
    end
    object RadioButton4: TRadioButton
      Left = 8
      Top = 80
      Width = 217
      Height = 17
      Caption = '24ビット （１６70万色カラー）'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clWindowText
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 3
    end
  end
  object Label2: TLabel
    Left = 8
    Top = 136
    Width = 60
    Height = 13
    Caption = 'オプション'
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'ＭＳ Ｐ明朝'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Panel2: TPanel
    Left = 8
    Top = 152
    Width = 233
    Height = 56
    BevelInner = bvLowered
    TabOrder = 1
    object CheckBox1: TCheckBox
      Left = 8
      Top = 8
      Width = 161
      Height = 17
      Caption = '固定パレットを使用する。'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clWindowText
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 0
    end
    object CheckBox2: TCheckBox
      Left = 8
      Top = 32
      Width = 217
      Height = 17
      Caption = 'ディザリング（誤差拡散法）を行なう。'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clWindowText
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 1
    end
  end
  object Button1: TButton
    Left = 24
    Top = 224
    Width = 57
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 2
  end
  object Button2: TButton
    Left = 120
    Top = 224
    Width = 57
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 3
  end
end
