object PreviewForm: TPreviewForm
  Left = 300
  Top = 120
  BorderIcons = [biSystemMenu]
  AutoScroll = False
  Caption = 'Print Preview'
  ClientWidth = 144
  ClientHeight = 255
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  OnClose = FormClose
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnShow = FormShow
  object Image2: TImage
    Left = 0
    Top = 2
    Width = 144
    Height = 177
    OnMouseDown = Image2MouseDown
  end
  object Panel1: TPanel
    Left = 0
    Top = 181
    Width = 144
    Height = 74
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 0
    object Label1: TLabel
      Left = 136
      Top = 14
      Width = 8
      Height = 12
      Caption = '%'
    end
    object Button3: TButton
      Left = 8
      Top = 8
      Width = 57
      Height = 25
      Caption = 'View'
      TabOrder = 0
      OnClick = Button3Click
    end
    object Edit1: TEdit
      Left = 80
      Top = 8
      Width = 35
      Height = 20
      TabOrder = 1
      Text = '50'
    end
    object UpDown1: TUpDown
      Left = 115
      Top = 8
      Width = 15
      Height = 20
      Associate = Edit1
      Min = 2
      Max = 200
      Position = 50
      TabOrder = 2
      Wrap = False
    end
    object Button1: TButton
      Left = 8
      Top = 40
      Width = 57
      Height = 25
      Caption = 'Print'
      Default = True
      ModalResult = 6
      TabOrder = 3
    end
    object Button2: TButton
      Left = 80
      Top = 40
      Width = 57
      Height = 25
      Cancel = True
      Caption = 'Cancel'
      ModalResult = 2
      TabOrder = 4
    end
  end
end
