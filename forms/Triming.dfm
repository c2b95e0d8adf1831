object TrimForm: TTrimForm
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  BorderIcons = [biSystemMenu]
  Caption = 'トリミング'
  ClientWidth = 194
  ClientHeight = 233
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
    Caption = 'トリミングの範囲を指定して下さい。'
  end
  object Panel1: TPanel
    Left = 8
    Top = 28
    Width = 178
    Height = 156
    BevelOuter = bvLowered
    TabOrder = 0
    object Label2: TLabel
      Left = 8
      Top = 14
      Caption = '上の切り取るｻｲｽﾞ'
    end
    object Label3: TLabel
      Left = 8
      Top = 50
      Caption = '下の切り取るｻｲｽﾞ'
    end
    object Label4: TLabel
      Left = 8
      Top = 86
      Caption = '左の切り取るｻｲｽﾞ'
    end
    object Label5: TLabel
      Left = 8
      Top = 122
      Caption = '右の切り取るｻｲｽﾞ'
    end
    object Panel2: TPanel
      Left = 112
      Top = 8
      Width = 41
      Height = 24
      BevelOuter = bvLowered
      Caption = '10'
      Color = clWhite
      TabOrder = 0
      OnMouseDown = Panel2MouseDown
    end
    object UpDown1: TUpDown
      Left = 153
      Top = 8
      Width = 16
      Height = 24
      Min = 0
      Position = 0
      TabOrder = 1
      Wrap = False
      OnClick = UpDown1Click
    end
    object Panel3: TPanel
      Left = 112
      Top = 44
      Width = 41
      Height = 24
      BevelOuter = bvLowered
      Caption = '10'
      Color = clWhite
      TabOrder = 2
      OnMouseDown = Panel3MouseDown
    end
    object UpDown2: TUpDown
      Left = 153
      Top = 44
      Width = 16
      Height = 24
      Min = 0
      Position = 0
      TabOrder = 3
      Wrap = False
      OnClick = UpDown2Click
    end
    object Panel4: TPanel
      Left = 112
      Top = 80
      Width = 41
      Height = 24
      BevelOuter = bvLowered
      Caption = '10'
      Color = clWhite
      TabOrder = 4
      OnMouseDown = Panel4MouseDown
    end
    object UpDown3: TUpDown
      Left = 153
      Top = 80
      Width = 16
      Height = 24
      Min = 0
      Position = 0
      TabOrder = 5
      Wrap = False
      OnClick = UpDown3Click
    end
    object Panel5: TPanel
      Left = 112
      Top = 116
      Width = 41
      Height = 24
      BevelOuter = bvLowered
      Caption = '10'
      Color = clWhite
      TabOrder = 6
      OnMouseDown = Panel5MouseDown
    end
    object UpDown4: TUpDown
      Left = 153
      Top = 116
      Width = 16
      Height = 24
      Min = 0
      Position = 0
      TabOrder = 7
      Wrap = False
      OnClick = UpDown4Click
    end
  end
  object Button1: TButton
    Left = 16
    Top = 196
    Width = 73
    Height = 25
    Caption = 'OK'
    TabOrder = 1
    OnClick = Button1Click
  end
  object Button2: TButton
    Left = 105
    Top = 196
    Width = 73
    Height = 25
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 2
  end
end
