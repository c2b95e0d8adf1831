object FrameForm: TFrameForm
  Left = 200
  Top = 120
  BorderIcons = []
  Caption = ' '
  ClientWidth = 521
  ClientHeight = 383
  Color = clBtnFace
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  WindowState = wsMaximized
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnResize = FormResize
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 369
    Height = 137
    BevelOuter = bvNone
    TabOrder = 0
    object Label1: TLabel
      Left = 24
      Top = 8
      Caption = 'Zembrant Version 2.10 '
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBlack
      Font.Height = -27
      Font.Name = 'ＭＳ Ｐ明朝'
      Font.Style = [fsBold, fsItalic]
      ParentFont = False
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 280
    Width = 97
    Height = 65
    BevelOuter = bvNone
    TabOrder = 1
    object Image1: TImage
      Left = 8
      Top = 8
      Width = 81
      Height = 49
      Stretch = True
    end
  end
  object Panel3: TPanel
    Left = 8
    Top = 144
    Width = 281
    Height = 105
    BevelOuter = bvNone
    TabOrder = 2
    object Label4: TLabel
      Left = 0
      Top = 54
      Caption = 'Zembrant '
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBlue
      Font.Height = -29
      Font.Name = 'ＭＳ Ｐ明朝'
      Font.Style = [fsBold, fsItalic]
      ParentFont = False
    end
    object Label5: TLabel
      Left = 24
      Top = 94
      Caption = 'セットアップへようこそ '
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBlue
      Font.Height = -29
      Font.Name = 'ＭＳ Ｐ明朝'
      Font.Style = [fsBold, fsItalic]
      ParentFont = False
    end
  end
  object Panel4: TPanel
    Left = 120
    Top = 104
    Width = 385
    Height = 241
    BevelOuter = bvNone
    TabOrder = 3
    object Label6: TLabel
      Left = 24
      Top = 12
      Caption = 'インストール先フォルダ '
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBlue
      Font.Height = -19
      Font.Name = 'ＭＳ Ｐ明朝'
      Font.Style = [fsBold, fsItalic]
      ParentFont = False
    end
    object Button3: TButton
      Left = 240
      Top = 12
      Width = 33
      Height = 25
      Caption = '...'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clWindowText
      Font.Height = -21
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = []
      ParentFont = False
      TabOrder = 0
      OnClick = Button3Click
    end
    object Edit1: TEdit
      Left = 16
      Top = 52
      Width = 281
      Height = 20
      TabOrder = 1
      Text = 'C:\Program Files\Zembrant'
    end
    object Button1: TButton
      Left = 32
      Top = 108
      Width = 57
      Height = 25
      Caption = 'OK'
      TabOrder = 2
      OnClick = Button1Click
    end
    object Button2: TButton
      Left = 144
      Top = 108
      Width = 57
      Height = 25
      Caption = 'Cancel'
      TabOrder = 3
      OnClick = Button2Click
    end
  end
  object Panel5: TPanel
    Left = 0
    Top = 355
    Width = 521
    Height = 28
    Align = alBottom
    Alignment = taLeftJustify
    BevelInner = bvLowered
    BevelOuter = bvLowered
    Caption = ' インストール先がよろしければ、ＯＫ ボタンを押して下さい。'
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'ＭＳ Ｐ明朝'
    Font.Style = [fsBold]
    ParentFont = False
    TabOrder = 4
  end
end
